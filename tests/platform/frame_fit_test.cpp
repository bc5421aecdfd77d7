/*
 * Checks the frame-fitting helpers against a 600 by 720 frame. largestWholeScale picks the biggest
 * integer multiple of the frame that fits an area, and never goes below 1. fitFrame centres the
 * frame in the area: sharp uses that whole scale, and smooth scales the frame to fill one side.
 */
#include "platform/frame_fit.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

constexpr FrameSize kFrame = {600, 720};

TEST(FrameFit, LargestWholeScale) {
    struct Case {
        const char* name;
        FrameSize area;
        int scale;
    };
    // Each side gives its own limit and the smaller one wins. On 4K, 3840 / 600 = 6 but 2160 / 720
    // = 3, so the answer is 3. For 1300 by 4000, 1300 / 600 = 2 decides.
    const Case cases[] = {
        {"exactly the frame", {600, 720}, 1},
        {"one pixel short of twice", {1199, 1440}, 1},
        {"exactly twice", {1200, 1440}, 2},
        {"height decides on a wide desktop", {3840, 2160}, 3},
        {"width decides on a tall one", {1300, 4000}, 2},
        {"smaller than the frame still gives 1", {320, 200}, 1},
        {"an empty area gives 1", {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(largestWholeScale(kFrame, c.area), c.scale);
    }
}

TEST(FrameFit, PlacesTheFrameCentredOnBlack) {
    struct Case {
        const char* name;
        FrameSize area;
        FrameScaling scaling;
        RectI expected;
    };
    // Full HD at 1x: left (1920 - 600) / 2 = 660, top (1080 - 720) / 2 = 180. Smooth in the same
    // area: height 1080 gives width 1080 * 600 / 720 = 900, so left = (1920 - 900) / 2 = 510. A
    // sharp 600-wide frame in a 300-wide area gives left (300 - 600) / 2 = -150.
    const Case cases[] = {
        {"sharp in its own window", {600, 720}, FrameScaling::Sharp, {0, 0, 600, 720}},
        {"sharp at 2x in a 2x window", {1200, 1440}, FrameScaling::Sharp, {0, 0, 1200, 1440}},
        // 1920 x 1080 holds 1x only (2x needs 1440 rows); bars on every side.
        {"sharp on a full-HD desktop", {1920, 1080}, FrameScaling::Sharp, {660, 180, 1260, 900}},
        {"sharp on a 4K desktop", {3840, 2160}, FrameScaling::Sharp, {1020, 0, 2820, 2160}},
        {"smooth fills the height", {1920, 1080}, FrameScaling::Smooth, {510, 0, 1410, 1080}},
        {"smooth fills the width of a tall area",
         {600, 1000},
         FrameScaling::Smooth,
         {0, 140, 600, 860}},
        // 1366 * 720 / 600 = 1639.2 rows: the fit keeps within the area.
        {"smooth rounds toward the area",
         {1366, 5000},
         FrameScaling::Smooth,
         {0, 1680, 1366, 3319}},
        {"sharp frame larger than the area is not shrunk",
         {300, 360},
         FrameScaling::Sharp,
         {-150, -180, 450, 540}},
        {"smooth frame larger than the area shrinks",
         {300, 360},
         FrameScaling::Smooth,
         {0, 0, 300, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the rounding case the height is 1639.2, which becomes 1639. The top is (5000 - 1639)
        // / 2 = 1680 and the bottom is 1680 + 1639 = 3319.
        const RectI got = fitFrame(kFrame, c.area, c.scaling);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
        // Every fit keeps the frame's shape to within a pixel.
        const long long width = got.right - got.left;
        const long long height = got.bottom - got.top;
        // The ratios are cross-multiplied so no division is needed. For 1366 by 1639: 1366 * 720 -
        // 1639 * 600 = 120, which is within the 600 allowed.
        EXPECT_LE(std::abs(width * kFrame.height - height * kFrame.width), kFrame.width);
    }
}

}  // namespace
