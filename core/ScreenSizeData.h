/*
 * Holds a width and height pair that starts at 0 by 0 and compares by value.
 */
#pragma once
// A screen size in pixels.
#include <cstdint>

struct ScreenSizeData {
    int32_t width = 0;
    int32_t height = 0;
    ScreenSizeData() = default;
    ScreenSizeData(int32_t w, int32_t h) : width(w), height(h) {}
    friend bool operator==(const ScreenSizeData&, const ScreenSizeData&) = default;
};
