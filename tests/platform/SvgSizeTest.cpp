/*
 * Checks how a pixel size is read from the opening svg tag, and that no size is given where none
 * can be worked out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/SvgSize.h"

namespace {

TEST(SvgSizeTest, SizeFromTheRootElement) {
    struct Case {
        std::string svg;
        std::optional<platform::SvgSize> size;
    };
    // A missing side follows from the viewBox: 600 wide with a 300 by 150 box gives 600 * 150 /
    // 300 = 300. The prolog case holds two lookalikes, a tag inside a comment and stroke-width
    // ahead of width.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="40">)", platform::SvgSize{120, 40}},
        {R"(<svg width="12.5px" height='8px' viewBox="0 0 1 1">)", platform::SvgSize{12.5f, 8}},
        {R"(<svg viewBox="0 0 300 150">)", platform::SvgSize{300, 150}},
        {R"(<svg viewBox="10,10,300,150" width="600">)", platform::SvgSize{600, 300}},  // keeps the aspect
        {R"(<svg width="50%" height="50%" viewBox="0 0 64 32">)", platform::SvgSize{64, 32}},  // not pixels
        {R"(<?xml version="1.0"?><!-- <svgfoo> --><svg stroke-width="3" width="7" height="9">)",
         platform::SvgSize{7, 9}},
        {R"(<svg width="0" height="10">)", std::nullopt},
        {R"(<svg width="-4" height="10" viewBox="0 0 0 5">)", std::nullopt},
        {R"(<svg width="nan" height="inf">)", std::nullopt},
        {R"(<svg width="10" height="10")", std::nullopt},  // the tag never closes
        {"<html></html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::ReadSvgSize(c.svg), c.size) << c.svg;
}

}  // namespace
