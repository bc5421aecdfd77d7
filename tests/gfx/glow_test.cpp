/*
 * Checks colorFromRgb, which splits an 0xRRGGBB value into float channels scaled by 255 and adds
 * the given alpha, and drawGlowLine, which strokes the same line three times with narrowing widths
 * and rising alpha. The brush is shared between calls, so the colour it keeps after a call is
 * checked as well.
 */
#include "gfx/glow.h"

#include <gtest/gtest.h>

#include "tests/support/op_recorder.h"

using namespace platform;

namespace {

// In 0xAB123456 the channels are 0x12, 0x34 and 0x56, and 0xAB is dropped.
TEST(ColorFromRgb, SplitsTheChannelsAndIgnoresTheTopByte) {
    struct Case {
        std::uint32_t rgb;
        float alpha;
        ColorF expected;
    } cases[] = {
        {0xFFFFF0, 0.6f, {1.0f, 1.0f, 240.0f / 255.0f, 0.6f}},
        {0xAB123456, 1.0f, {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1.0f}},
        {0xFFFFFFF0, 0.5f, {1.0f, 1.0f, 240.0f / 255.0f, 0.5f}},  // the explosions' -16
        {0x000000, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const ColorF got = colorFromRgb(c.rgb, c.alpha);
        EXPECT_EQ(got.r, c.expected.r) << std::hex << c.rgb;
        EXPECT_EQ(got.g, c.expected.g) << std::hex << c.rgb;
        EXPECT_EQ(got.b, c.expected.b) << std::hex << c.rgb;
        EXPECT_EQ(got.a, c.expected.a) << std::hex << c.rgb;
    }
}

void expectColor(const ColorF& got, float r, float g, float b, float a) {
    EXPECT_EQ(got.r, r);
    EXPECT_EQ(got.g, g);
    EXPECT_EQ(got.b, b);
    EXPECT_EQ(got.a, a);
}

TEST(DrawGlowLine, StrokesHaloBodyAndCoreAndLeavesTheCoreColour) {
    TestDrawResources resources;
    OpRecorder target;
    const PointF from{10, 20}, to{30, 40};
    // Red strokes from (10, 20) to (30, 40).
    drawGlowLine(&target, 0xFF0000, from, to);
    ASSERT_EQ(target.ops.size(), 3u);
    // Halo, body and core, widest first.
    const float widths[] = {8, 4, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(target.ops[i].kind, DrawOp::Line);
        EXPECT_EQ(target.ops[i].width, widths[i]);
        EXPECT_EQ(target.ops[i].from.x, 10);
        EXPECT_EQ(target.ops[i].to.y, 40);
    }
    expectColor(target.ops[0].color, 5.0f, 0.0f, 0.0f, 0.5f);  // over-bright, unclamped
    // The body and the core use the plain colour, at alpha 0.7 and 1.0.
    expectColor(target.ops[1].color, 1.0f, 0.0f, 0.0f, 0.7f);
    expectColor(target.ops[2].color, 1.0f, 0.0f, 0.0f, 1.0f);

    // After a green line the brush holds green at full alpha, the core's colour, because the core
    // is stroked last.
    drawGlowLine(&target, 0x00FF00, from, to);
    expectColor(brush->GetColor(), 0.0f, 1.0f, 0.0f, 1.0f);
}

}  // namespace
