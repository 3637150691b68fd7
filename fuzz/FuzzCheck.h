#pragma once
// What the fuzz targets share: a quiet log (the parsers log every refusal) and a check that
// stops the run with the reason, so libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"

inline void QuietLog() {
    static const bool once = [] {
        platform::SetLogSink([](std::string_view) {});
        return true;
    }();
    (void)once;
}

#define FUZZ_CHECK(cond, what)                                                      \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                           \
        }                                                                           \
    } while (0)
