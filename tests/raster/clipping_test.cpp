// Draws reaching over every edge of a small frame, far outside it, or with
// numbers that are not finite: nothing is written outside the frame (the
// sanitizer build checks), the inside parts are drawn, and nonsense draws nothing.
#include <gtest/gtest.h>

#include <limits>

#include "tests/raster/raster_fixture.h"

using namespace platform;

namespace {

// Quiet NaN and infinity are the non-finite inputs, and every case that uses either one expects
// the frame to stay exactly as it was cleared.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// With 16 x 12 pixels, the last pixel is (15, 11), so the right, bottom and far-corner cases check
// column 15 or row 11.
constexpr SizeU kSize{16, 12};
constexpr auto kLinear = BitmapInterpolation::Linear;

// What a case draws with: a white brush, an 8 x 8 white bitmap, a small format.
struct Kit {
    // These are references to the target, brush, bitmap and format the test owns, so passing a Kit
    // by value copies only the references.
    SoftwareRenderTarget& t;
    Brush& b;
    Bitmap& m;
    TextFormat& f;
};

struct EdgeCase {
    const char* name;
    // Since this is a plain function pointer, each case's lambda must capture nothing and reach
    // everything through the Kit.
    void (*draw)(Kit);
    int x, y;  // a pixel it must paint white; -1: it paints nothing; -2: no check but the bounds
};

const EdgeCase kCases[] = {
    {"line over the left edge",
     [](Kit k) {
         k.t.DrawLine({-20, 6}, {3, 6}, &k.b, 8, nullptr);
     },
     0, 6},
    {"line over the right edge",
     [](Kit k) {
         k.t.DrawLine({12, 6}, {40, 6}, &k.b, 8, nullptr);
     },
     15, 6},
    {"line over the top edge",
     [](Kit k) {
         k.t.DrawLine({8, -30}, {8, 2}, &k.b, 8, nullptr);
     },
     8, 0},
    {"line over the bottom edge",
     [](Kit k) {
         k.t.DrawLine({8, 9}, {8, 50}, &k.b, 8, nullptr);
     },
     8, 11},
    {"dot on a corner",
     [](Kit k) {
         k.t.DrawLine({0, 0}, {1, 1}, &k.b, 8, nullptr);
     },
     0, 0},
    {"dot on the far corner",
     [](Kit k) {
         // This zero-length line sits at (16, 12), the frame's outer corner. The round cap's
         // radius-4 disc still covers pixel (15, 11), whose centre is about 0.7 away.
         k.t.DrawLine({16, 12}, {16, 12}, &k.b, 8, nullptr);
     },
     15, 11},
    {"line wider than the frame",
     [](Kit k) {
         // A width of 40 gives a half-width of 20, so the band runs from y -14 to 26 and covers
         // every row, up to the top-right pixel.
         k.t.DrawLine({-5, 6}, {21, 6}, &k.b, 40, nullptr);
     },
     15, 0},
    {"line from very far away",
     [](Kit k) {
         // Both endpoints lie tens of millions of pixels out, so only a column in the middle is
         // checked.
         k.t.DrawLine({-3e7f, 6}, {3e7f, 6}, &k.b, 4, nullptr);
     },
     8, 6},
    {"disc over a corner",
     [](Kit k) {
         k.t.FillEllipse({{16, 12}, 6, 6}, &k.b);
     },
     15, 11},
    {"disc bigger than the frame",
     [](Kit k) {
         k.t.FillEllipse({{8, 6}, 100, 100}, &k.b);
     },
     0, 0},
    {"ring over the left edge",
     [](Kit k) {
         k.t.DrawEllipse({{0, 6}, 5, 5}, &k.b, 4, nullptr);
     },
     0, 1},
    {"rectangle over all edges",
     [](Kit k) {
         k.t.DrawRectangle({-1, -1, 17, 13}, &k.b, 4, nullptr);
     },
     0, 0},
    {"rounded rectangle over the edges",
     [](Kit k) {
         k.t.DrawRoundedRectangle({{-3, 2, 19, 10}, 4, 4}, &k.b, 2, nullptr);
     },
     8, 2},
    {"bitmap over the top left",
     [](Kit k) {
         // The destination spans -4.5 to 3.5, so it overlaps pixels 0 to 3, and the centre of
         // pixel (0, 0) at 0.5 lies inside it.
         k.t.DrawBitmap(&k.m, {-4.5f, -4.5f, 3.5f, 3.5f}, 1, kLinear, {0, 0, 8, 8});
     },
     0, 0},
    {"bitmap over the bottom right",
     [](Kit k) {
         k.t.DrawBitmap(&k.m, {12.2f, 8.7f, 52.2f, 48.7f}, 1, kLinear, {0, 0, 8, 8});
     },
     15, 11},
    {"bitmap source beyond the picture",
     [](Kit k) {
         // The source rectangle reaches 10 pixels past the 8 x 8 bitmap on every side.
         k.t.DrawBitmap(&k.m, {0, 0, 16, 12}, 1, kLinear, {-10, -10, 30, 30});
     },
     8, 6},
    {"text running off the frame",
     [](Kit k) {
         // The -2 marker leaves only the size assertion and the sanitizer build to judge this
         // case.
         k.t.DrawString(L"WIDE TEXT", 9, &k.f, {-30, -10, 30, 0}, &k.b);
     },
     -2, -2},
    {"line with not a number",
     [](Kit k) {
         k.t.DrawLine({kNaN, 6}, {8, 6}, &k.b, 8, nullptr);
     },
     -1, -1},
    {"line with infinity",
     [](Kit k) {
         k.t.DrawLine({-kInf, 6}, {8, 6}, &k.b, 8, nullptr);
     },
     -1, -1},
    {"ring with not a number",
     [](Kit k) {
         k.t.DrawEllipse({{8, 6}, 4, kNaN}, &k.b, 2, nullptr);
     },
     -1, -1},
    {"disc with infinite radius",
     [](Kit k) {
         k.t.FillEllipse({{8, 6}, kInf, kInf}, &k.b);
     },
     -1, -1},
    {"bitmap with not a number",
     [](Kit k) {
         k.t.DrawBitmap(&k.m, {0, 0, kNaN, 8}, 1, kLinear, {0, 0, 8, 8});
     },
     -1, -1},
    {"text at not a number",
     [](Kit k) {
         k.t.DrawString(L"X", 1, &k.f, {kNaN, 0, 16, 12}, &k.b);
     },
     -1, -1},
};

TEST(Clipping, DrawsOverEveryEdgeStayInsideTheFrame) {
    PixelImage white;
    white.width = 8;
    white.height = 8;
    white.pixels.assign(64, 0xFFFFFFFFu);
    Bitmap bitmap(white);  // drawn at EndDraw, so it must outlive the drawing calls
    TextFormat format({L"sans", 400, FontStyle::Normal, kFontStretchNormal, 12.0f, L"en"});
    for (const EdgeCase& c : kCases) {
        // Each case renders once with a thread count of 1 and once with 3, so clipping is
        // exercised with the frame split across threads too.
        for (int threads : {1, 3}) {
            const PixelImage frame = renderFrame(
                kSize, kClearBlack,
                [&](SoftwareRenderTarget& t) {
                    Brush brush({1, 1, 1, 1});
                    c.draw({t, brush, bitmap, format});
                },
                threads);
            // The frame must keep its 16 x 12 = 192 pixels, and a mismatch stops the test before
            // any pixel is indexed.
            ASSERT_EQ(frame.pixels.size(), kSize.width * kSize.height);
            if (c.x >= 0) {
                EXPECT_EQ(pixelAt(frame, c.x, c.y), 0xFFFFFFFFu) << c.name;
            } else if (c.x == -1) {
                // For the -1 cases, every pixel must still hold the cleared 0xFF000000. The ASSERT
                // stops at the first pixel that differs.
                for (std::uint32_t p : frame.pixels) ASSERT_EQ(p, 0xFF000000u) << c.name;
            }
        }
    }
}

}  // namespace
