// Bitmaps against a reference: bilinear sampling inside the source rectangle,
// opacity, area coverage at fractional edges, and clipping to the frame.
#include <gtest/gtest.h>

#include "tests/raster/raster_fixture.h"

using namespace platform;

namespace {

PixelImage makeImage(std::uint32_t width, std::uint32_t height,
                     const std::function<std::uint32_t(int, int)>& pixel) {
    PixelImage image;
    image.width = width;
    image.height = height;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) image.pixels.push_back(pixel(x, y));
    return image;
}

// Premultiplied pixel from straight 0..255 channels.
std::uint32_t premultiplied(int r, int g, int b, int a) {
    auto p = [a](int c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
    return static_cast<std::uint32_t>(a) << 24 | p(r) << 16 | p(g) << 8 | p(b);
}

double overlap(double i, double from, double to) {
    return std::max(0.0, std::min(i + 1, to) - std::max(i, from));
}

// Source-over of the bilinear sample (texels clamped to the source rectangle)
// scaled by opacity and area coverage, in double precision.
PixelImage referenceDraw(PixelImage frame, const PixelImage& image, RectF d, RectF s,
                         float opacity) {
    const double sx = (s.right - s.left) / double(d.right - d.left);
    const double sy = (s.bottom - s.top) / double(d.bottom - d.top);
    const int c0 = std::max(0, int(std::floor(s.left)));
    const int c1 = std::min(int(image.width), int(std::ceil(s.right))) - 1;
    const int r0 = std::max(0, int(std::floor(s.top)));
    const int r1 = std::min(int(image.height), int(std::ceil(s.bottom))) - 1;
    for (int y = 0; y < int(frame.height); ++y) {
        for (int x = 0; x < int(frame.width); ++x) {
            const double cover = overlap(x, d.left, d.right) * overlap(y, d.top, d.bottom);
            if (cover == 0) continue;
            const double u = s.left + (x + 0.5 - d.left) * sx - 0.5;
            const double v = s.top + (y + 0.5 - d.top) * sy - 0.5;
            const double fu = u - std::floor(u), fv = v - std::floor(v);
            const int iu = int(std::floor(u)), iv = int(std::floor(v));
            auto texel = [&](int tx, int ty, int shift) {
                return channelOf(pixelAt(image, std::clamp(tx, c0, c1), std::clamp(ty, r0, r1)),
                                 shift);
            };
            double source[4];
            for (int c = 0; c < 4; ++c) {
                const double top = texel(iu, iv, 8 * c) * (1 - fu) + texel(iu + 1, iv, 8 * c) * fu;
                const double bottom =
                    texel(iu, iv + 1, 8 * c) * (1 - fu) + texel(iu + 1, iv + 1, 8 * c) * fu;
                source[c] = (top * (1 - fv) + bottom * fv) / 255.0 * opacity * cover;
            }
            std::uint32_t& out = frame.pixels[y * frame.width + x];
            std::uint32_t blended = 0;
            for (int c = 0; c < 4; ++c) {
                const double value = source[c] + channelOf(out, 8 * c) / 255.0 * (1 - source[3]);
                blended |= std::uint32_t(std::lround(std::clamp(value, 0.0, 1.0) * 255)) << (8 * c);
            }
            out = blended;
        }
    }
    return frame;
}

struct BitmapCase {
    const char* name;
    PixelImage image;
    RectF destination;
    RectF source;
    float opacity;
};

// The largest channel difference between drawing the case over a cleared
// frame and the bilinear reference. Straight after the clear the picture
// fills in the clear colour as it goes; after another draw (here one beside
// the frame) it is blended over the frame, and only where it reaches its
// inked texels.
int worstAgainstReference(const BitmapCase& c, SizeU size, const ColorF& backdrop,
                          bool afterAnother) {
    Bitmap bitmap(c.image);
    const PixelImage frame = renderFrame(size, backdrop, [&](SoftwareRenderTarget& t) {
        if (afterAnother)
            t.DrawBitmap(&bitmap, {-40, -30, -20, -20}, 1.0f, BitmapInterpolation::Linear,
                         c.source);
        t.DrawBitmap(&bitmap, c.destination, c.opacity, BitmapInterpolation::Linear, c.source);
    });
    const PixelImage blank = renderFrame(size, backdrop, [](SoftwareRenderTarget&) {});
    const PixelImage expected = referenceDraw(blank, c.image, c.destination, c.source, c.opacity);
    int worst = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i)
        worst = std::max(worst, channelDistance(frame.pixels[i], expected.pixels[i]));
    return worst;
}

TEST(BitmapRaster, MatchesTheBilinearReference) {
    const PixelImage checker =
        makeImage(2, 2, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    // Wide enough for the whole-block path, with transparent stretches.
    const PixelImage sprite = makeImage(80, 6, [](int x, int y) {
        if (x < 36 || (x > 50 && x < 60)) return 0u;
        return premultiplied(40 * y, 3 * x, 200, x % 7 == 0 ? 128 : 255);
    });
    const PixelImage picture =
        makeImage(40, 12, [](int x, int y) { return premultiplied(6 * x, 20 * y, 90, 255); });
    // Wide, with the ink starting in the last texels of the first whole block.
    const PixelImage lateInk = makeImage(
        70, 4, [](int x, int y) { return x < 26 ? 0u : premultiplied(3 * x, 50 * y, 200, 255); });
    // Small sprites with clear columns at their sides, inked to their top and
    // bottom rows: drawn over their inked columns only, every one fully
    // covered, the first and last rows partly. The row under the first
    // sprite's source rectangle is bright and must not be sampled.
    const PixelImage sideMargins = makeImage(20, 10, [](int x, int y) {
        if (x < 3 || x > 16) return 0u;
        return y == 9 ? 0xFFFFFFFFu : premultiplied(12 * x, 25 * y, 60, 200);
    });
    const PixelImage inkedToTheRight = makeImage(
        20, 10, [](int x, int y) { return x < 3 ? 0u : premultiplied(200, 12 * x, 25 * y, 255); });
    const BitmapCase cases[] = {
        {"2 x 2 checker scaled up", checker, {0, 0, 8, 8}, {0, 0, 2, 2}, 1.0f},
        {"unit scale at a fraction", sprite, {3.25f, 2.75f, 83.25f, 8.75f}, {0, 0, 80, 6}, 1.0f},
        {"unit scale, whole pixels", sprite, {-4, 1, 76, 7}, {0, 0, 80, 6}, 1.0f},
        {"ink late in a block", lateInk, {3.5f, 2.5f, 73.5f, 6.5f}, {0, 0, 70, 4}, 1.0f},
        {"half width like the stage picture", picture, {0, 0, 20, 12}, {0, 0, 40, 12}, 1.0f},
        {"sub-rectangle with opacity", picture, {10.5f, 3.2f, 30.7f, 9.9f}, {8, 2, 28, 9}, 0.5f},
        {"partly outside the frame", sprite, {-20.4f, -2.6f, 59.6f, 3.4f}, {0, 0, 80, 6}, 0.8f},
        {"shrunk and stretched", picture, {50.5f, 0.5f, 61.5f, 15.5f}, {3, 1, 37, 11}, 1.0f},
        {"small sprite at a fraction", picture, {20.3f, 2.6f, 36.3f, 14.6f}, {10, 0, 26, 12}, 1.0f},
        {"small sprite on the frame's right edge",
         picture,
         {85.4f, 3.3f, 101.4f, 15.3f},
         {24, 0, 40, 12},
         1.0f},
        {"small sprite with clear sides",
         sideMargins,
         {30.3f, 4.6f, 50.3f, 13.6f},
         {0, 0, 20, 9},
         0.8f},
        {"small sprite inked to its right edge",
         inkedToTheRight,
         {60.7f, 2.2f, 80.7f, 12.2f},
         {0, 0, 20, 10},
         1.0f},
        {"small sprite from the picture's last texels",
         picture,
         {40.5f, 1.5f, 56.5f, 13.5f},
         {24, 0, 40, 12},
         0.9f},
        // Stretched down, so that the first row takes its upper texels alone
        // and the next rows take the lower ones too.
        {"small sprite stretched down, whole columns",
         sideMargins,
         {30, 2, 50, 16},
         {0, 0.25f, 20, 7.25f},
         1.0f},
        {"small sprite stretched down at a fraction",
         sideMargins,
         {60.25f, 2, 80.25f, 16},
         {0, 0.25f, 20, 7.25f},
         0.9f},
    };
    const SizeU size{96, 16};
    const ColorF backdrop{0.2f, 0.4f, 0.6f, 1.0f};
    for (const BitmapCase& c : cases) {
        for (const bool afterAnother : {false, true}) {
            // Weights are kept to 1/256.
            EXPECT_LE(worstAgainstReference(c, size, backdrop, afterAnother), 2)
                << c.name << (afterAnother ? ", after another draw" : "");
        }
    }
}

// Widths a hair off the source's, as a sum and difference of edges rounds
// in floats: drawn as at unit scale only where the samples are those of unit
// scale. Over sharp stripes, samples that drift from it by a thirtieth of a
// texel show.
TEST(BitmapRaster, WidthsAHairOffTheSourcesMatchTheReference) {
    const PixelImage stripes = makeImage(400, 4, [](int x, int y) {
        return x % 2 ? premultiplied(250, 20 * y, 10, 255) : premultiplied(5, 90, 240, 255);
    });
    const RectF source{0, 0, 400, 4};
    const BitmapCase draws[] = {
        {"off by a rounding", stripes, {135.42001f, 1.25f, 535.42004f, 5.25f}, source, 1.0f},
        {"drifting a thirtieth of a texel", stripes, {3.25f, 1.25f, 403.22f, 5.25f}, source, 1.0f},
    };
    for (const BitmapCase& draw : draws) {
        for (const bool afterAnother : {false, true}) {
            EXPECT_LE(worstAgainstReference(draw, {540, 8}, {0.3f, 0.1f, 0.5f, 1.0f}, afterAnother),
                      2)
                << draw.name << (afterAnother ? ", after another draw" : "");
        }
    }
}

// A narrow sprite taller than the rows a draw samples ahead at a time: every
// row is blended once, from its own texel rows.
TEST(BitmapRaster, TallNarrowSpritesMatchTheReference) {
    const PixelImage tall = makeImage(12, 70, [](int x, int y) {
        if (x < 2 || x > 9) return 0u;
        return premultiplied(20 * x, 3 * y, 255 - 3 * y, 100 + y);
    });
    const BitmapCase c{"tall and narrow", tall, {5.25f, 3.6f, 17.25f, 73.6f}, {0, 0, 12, 70}, 1.0f};
    for (const bool afterAnother : {false, true}) {
        EXPECT_LE(worstAgainstReference(c, {24, 80}, {0.1f, 0.5f, 0.3f, 1.0f}, afterAnother), 2)
            << (afterAnother ? "after another draw" : "after the clear");
    }
}

// Rows more than eight blocks wide, whose blocks' kinds run long, change
// next to the texel after a block, and differ between rows: a run that ends a
// block late, a block's kind that leaves out the texel after it, or a kind
// taken from one row alone blends the wrong texels.
TEST(BitmapRaster, LongRunsOfBlockKindsMatchTheReference) {
    const PixelImage runs = makeImage(400, 5, [](int x, int y) {
        const bool clear =
            x < 40 || (x >= 232 && x < 288) || x >= 330 || (y == 2 && x >= 120 && x < 200);
        if (clear) return 0u;
        if (y == 3 && x == 77) return premultiplied(9, 200, 40, 128);
        return premultiplied(x % 256, 30 * y, 120, 255);
    });
    const RectF source{0, 0, 400, 5};
    const BitmapCase draws[] = {
        {"whole pixels", runs, {2, 1, 402, 6}, source, 1.0f},
        {"at a fraction", runs, {1.5f, 0.25f, 401.5f, 5.25f}, source, 1.0f},
        {"down a fraction only", runs, {5, 1.75f, 405, 6.75f}, source, 1.0f},
        {"with opacity", runs, {-3, 1, 397, 6}, source, 0.75f},
    };
    const SizeU size{410, 8};
    const ColorF backdrop{0.3f, 0.1f, 0.5f, 1.0f};
    for (const BitmapCase& draw : draws) {
        for (const bool afterAnother : {false, true}) {
            EXPECT_LE(worstAgainstReference(draw, size, backdrop, afterAnother), 2)
                << draw.name << (afterAnother ? ", after another draw" : "");
        }
    }
}

TEST(BitmapRaster, SamplesNothingOutsideTheSourceRectangle) {
    // Red columns 0..1 and rows 0..1, blue everywhere else.
    const PixelImage image =
        makeImage(4, 4, [](int x, int y) { return x < 2 && y < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
    Bitmap bitmap(image);
    for (RectF destination : {RectF{0, 0, 16, 16}, RectF{0.5f, 0.25f, 7.5f, 15.75f}}) {
        const PixelImage frame = renderFrame({16, 16}, kClearBlack, [&](SoftwareRenderTarget& t) {
            t.DrawBitmap(&bitmap, destination, 1.0f, BitmapInterpolation::Linear, {0, 0, 2, 2});
        });
        for (std::uint32_t p : frame.pixels) ASSERT_EQ(channelOf(p, 0), 0) << std::hex << p;
    }
}

TEST(BitmapRaster, NearestNeighbourKeepsHardEdges) {
    const PixelImage checker =
        makeImage(2, 2, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    Bitmap bitmap(checker);
    const PixelImage frame = renderFrame({8, 8}, kClearBlack, [&](SoftwareRenderTarget& t) {
        t.DrawBitmap(&bitmap, {0, 0, 8, 8}, 1.0f, BitmapInterpolation::NearestNeighbor,
                     {0, 0, 2, 2});
    });
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixelAt(frame, x, y), ((x / 4 + y / 4) % 2 ? 0xFFFFFFFFu : 0xFF000000u));
}

// A picture drawn right after a clear is drawn in one pass with it, over
// every pixel it covers; drawn on its own, it is drawn over the pixels that
// reach its inked texels only. Both give the frame of drawing them in turn.
TEST(BitmapRaster, APictureRightAfterAClearGivesTheFrameOfDrawingThemInTurn) {
    // Opaque columns, transparent ones and half transparent ones, wide enough
    // for whole blocks of each; at the bottom left, an island of ink in a
    // transparent sea.
    const PixelImage picture = makeImage(120, 40, [](int x, int y) {
        if (x >= 40 && x < 80) return 0u;
        if (y >= 30 && x < 30 && !(x >= 8 && x < 20 && y >= 33 && y < 37)) return 0u;
        return premultiplied(2 * x, 6 * y, 90, x >= 100 ? 128 : 255);
    });
    Bitmap bitmap(picture);
    const struct {
        const char* name;
        RectF destination;
        RectF source;
        float opacity;
    } cases[] = {
        {"whole frame, fractional rows", {0, -3.4f, 120, 36.6f}, {0, 0, 120, 40}, 1.0f},
        {"a hair off unit height", {0, -0.25f, 120, 40.0000038f}, {0, 0, 120, 40}, 1.0f},
        {"partly outside", {-17.5f, 9.25f, 102.5f, 49.25f}, {0, 0, 120, 40}, 1.0f},
        {"inside, half opacity", {20.5f, 5.5f, 80.5f, 25.5f}, {10, 4, 70, 24}, 0.5f},
        {"scaled", {3, 2, 63, 22}, {0, 0, 120, 40}, 1.0f},
        {"small", {50.3f, 11.6f, 58.3f, 15.6f}, {0, 0, 8, 4}, 1.0f},
        {"empty", {30, 10, 30, 20}, {0, 0, 120, 40}, 1.0f},
        {"off the frame", {200, 10, 320, 50}, {0, 0, 120, 40}, 1.0f},
        {"the island at a fraction", {40.3f, 11.6f, 62.3f, 21.6f}, {4, 30, 26, 40}, 1.0f},
        {"the island at whole pixels", {40, 11, 62, 21}, {4, 30, 26, 40}, 1.0f},
        {"the island scaled up", {10.5f, 3.25f, 54.5f, 23.25f}, {4, 30, 26, 40}, 0.8f},
        {"the island shrunk", {70.5f, 3.25f, 81.5f, 8.25f}, {4, 30, 26, 40}, 1.0f},
        {"the island over the frame's corner", {-9.5f, 30.5f, 12.5f, 40.5f}, {4, 30, 26, 40}, 1.0f},
        {"the island over the right edge", {110.7f, -4.2f, 132.7f, 5.8f}, {4, 30, 26, 40}, 1.0f},
        {"transparent columns on the right", {20.5f, 5.5f, 40.5f, 15.5f}, {30, 2, 50, 12}, 1.0f},
        {"transparent columns on the left", {60.2f, 5.5f, 80.2f, 15.5f}, {70, 2, 90, 12}, 1.0f},
        {"nothing but transparent texels", {20.5f, 5.5f, 50.5f, 25.5f}, {45, 0, 75, 20}, 1.0f},
    };
    const ColorF clear{0.1f, 0.3f, 0.5f, 1.0f};
    const ColorF invisible{1.0f, 1.0f, 1.0f, 0.0f};
    for (const auto& c : cases) {
        for (int threads : {1, 3}) {
            auto drawn = [&](bool between) {
                return renderFrame(
                    {120, 36}, clear,
                    [&](SoftwareRenderTarget& t) {
                        // An invisible shape between them keeps the clear a draw of its own.
                        Brush brush(invisible);
                        if (between) t.FillEllipse({{5, 5}, 2, 2}, &brush);
                        t.DrawBitmap(&bitmap, c.destination, c.opacity, BitmapInterpolation::Linear,
                                     c.source);
                    },
                    threads);
            };
            EXPECT_EQ(drawn(false).pixels, drawn(true).pixels) << c.name << ", threads " << threads;
        }
    }
}

TEST(BitmapRaster, InkedTexelsBoxEveryTexelThatIsNotFullyTransparent) {
    // Ink at (3, 2), (7, 2) and (5, 6), and a texel of colour without alpha at
    // (9, 8), which adds light and so counts.
    const PixelImage picture = makeImage(12, 10, [](int x, int y) {
        if ((x == 3 || x == 7) && y == 2) return premultiplied(200, 100, 50, 255);
        if (x == 5 && y == 6) return premultiplied(10, 10, 10, 1);
        return x == 9 && y == 8 ? 0x00101010u : 0u;
    });
    const Bitmap bitmap(picture);
    const struct {
        const char* name;
        TexelBox area, inked;
    } cases[] = {
        {"the whole picture", {0, 11, 0, 9}, {3, 9, 2, 8}},
        {"around the first row of ink", {0, 11, 0, 4}, {3, 7, 2, 2}},
        {"one inked texel", {5, 5, 6, 6}, {5, 5, 6, 6}},
        {"cutting through the ink", {4, 11, 3, 7}, {5, 5, 6, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bitmap.inkedTexels(c.area), c.inked) << c.name;
        // Asked again, from what was remembered.
        EXPECT_EQ(bitmap.inkedTexels(c.area), c.inked) << c.name << ", again";
    }
    EXPECT_TRUE(bitmap.inkedTexels({0, 2, 0, 9}).empty()) << "no ink";

    // A stage's picture is too large to scan for every area it may be drawn
    // from: it counts as inked throughout.
    const PixelImage large = makeImage(600, 1000, [](int, int) { return 0u; });
    const Bitmap background(large);
    EXPECT_EQ(background.inkedTexels({0, 599, 0, 999}), (TexelBox{0, 599, 0, 999}));
}

TEST(BitmapRaster, ChunkKindsTellRunsOfTexelsThatAreAllTransparentOrAllOpaque) {
    // 20 texels a row: chunks of 8, 8 and the last 4.
    const std::uint32_t opaque = premultiplied(10, 20, 30, 255),
                        half = premultiplied(10, 20, 30, 128);
    const PixelImage picture = makeImage(20, 3, [&](int x, int y) {
        switch (y) {
            case 0:
                return x < 8 ? 0u : opaque;  // transparent, opaque, opaque
            case 1:
                return x == 9 ? half : x < 16 ? 0u : opaque;  // transparent, neither, opaque
            default:
                return x == 19 ? 0x00010101u : 0u;  // transparent, transparent, neither
        }
    });
    const Bitmap bitmap(picture);
    ASSERT_EQ(Bitmap::chunksPerRow(picture.width), 3);
    const std::uint8_t* kinds = bitmap.chunkKinds(0, 2);
    const std::uint8_t t = Bitmap::kChunkTransparent, o = Bitmap::kChunkOpaque;
    const std::vector<std::uint8_t> expected = {t, o, o, t, 0, o, t, t, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(kinds, kinds + 9), expected);
}

}  // namespace
