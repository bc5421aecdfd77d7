// The PNG decoder and the premultiplying converter, on small pictures written
// here in every layout the game's art may come in, and on damaged files.
#include "platform/imaging.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include "platform/files.h"
#include "platform/imaging/plain_png.h"
#include "platform/imaging/png_decoder.h"
#include "tests/imaging/png_fixture.h"
#include "tests/imaging/scratch_dir.h"

using namespace platform;

namespace {

// Two rows: opaque red, half-transparent green, clear blue / opaque white, grey, 25% black.
const std::vector<std::uint8_t> kPixels = {
    255, 0,   0,   255, 0,   255, 0,   128, 0, 0, 255, 0,
    255, 255, 255, 255, 128, 128, 128, 255, 0, 0, 0,   64,
};

struct Decoded {
    HResult result = kOk;
    bool opened = false;  // the decoder was created
    ImageFrame* frame = nullptr;
};

// The picture with its header claiming another size, checksum mended.
std::string withClaimedSize(std::string png, std::uint32_t side) {
    const unsigned char big[] = {
        static_cast<unsigned char>(side >> 24), static_cast<unsigned char>(side >> 16),
        static_cast<unsigned char>(side >> 8), static_cast<unsigned char>(side)};
    png.replace(16, 4, reinterpret_cast<const char*>(big), 4);
    png.replace(20, 4, reinterpret_cast<const char*>(big), 4);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

class ImagingTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(CreateImagingFactory(&factory), kOk); }
    void TearDown() override { factory->Release(); }

    // Opens and decodes frame 0; the first failing step's code, or the frame.
    Decoded decode(const wchar_t* path) {
        ImageDecoder* decoder = nullptr;
        Decoded out;
        out.result = factory->CreateDecoderFromFilename(
            path, nullptr, kReadAccess, DecodeOptions::MetadataCacheOnLoad, &decoder);
        if (failed(out.result)) return out;
        out.opened = true;
        out.result = decoder->GetFrame(0, &out.frame);
        decoder->Release();
        return out;
    }

    ScratchDir dir;
    ImagingFactory* factory = nullptr;
};

// Frames come out premultiplied, in the words bitmaps are made of.
std::vector<std::uint32_t> premultiplied(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const std::uint32_t a = rgba[i + 3];
        const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        words.push_back(a << 24 | scale(rgba[i]) << 16 | scale(rgba[i + 1]) << 8 |
                        scale(rgba[i + 2]));
    }
    return words;
}

TEST_F(ImagingTest, EveryLayoutDecodesToPremultipliedArgbWords) {
    struct Case {
        PngLayout layout;
        std::vector<std::uint8_t> expected;
    };
    std::vector<std::uint8_t> opaque = kPixels;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    std::vector<std::uint8_t> grey = kPixels;
    for (std::size_t i = 0; i < grey.size(); i += 4) grey[i + 1] = grey[i + 2] = grey[i];
    const Case cases[] = {
        {PngLayout::Rgba, kPixels},
        {PngLayout::Rgb, opaque},
        {PngLayout::GrayAlpha, grey},
        {PngLayout::PaletteWithAlpha, kPixels},
    };
    CurrentDirectory here(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        dir.write("picture.png", encodePng(3, 2, kPixels, c.layout));
        Decoded decoded = decode(L"picture.png");
        ASSERT_EQ(decoded.result, kOk);
        EXPECT_EQ(decoded.frame->width(), 3u);
        EXPECT_EQ(decoded.frame->height(), 2u);
        EXPECT_EQ(decoded.frame->pixels()->pixels, premultiplied(c.expected));
        decoded.frame->Release();
    }
}

// Every alpha with dark, middling and full channels: the rounding of each
// partly clear pixel, and opaque and clear pixels exactly.
TEST_F(ImagingTest, EveryAlphaPremultipliesRoundedToNearest) {
    constexpr std::uint32_t kWidth = 256, kHeight = 3;
    const std::uint8_t channels[kHeight][3] = {{0, 1, 2}, {127, 128, 129}, {253, 254, 255}};
    std::vector<std::uint8_t> rgba;
    for (const auto& row : channels) {
        for (std::uint32_t a = 0; a < kWidth; ++a) {
            rgba.insert(rgba.end(), {row[0], row[1], row[2], static_cast<std::uint8_t>(a)});
        }
    }
    dir.write("alphas.png", encodePng(kWidth, kHeight, rgba));
    CurrentDirectory here(dir.path());
    Decoded decoded = decode(L"alphas.png");
    ASSERT_EQ(decoded.result, kOk);
    EXPECT_EQ(decoded.frame->pixels()->pixels, premultiplied(rgba));
    decoded.frame->Release();
}

// Scattered colours over clear, opaque and soft pixels: among them every
// case the row filters predict from (left, above, above-left), ties included.
std::vector<std::uint8_t> patterned(std::uint32_t width, std::uint32_t height) {
    const std::uint8_t alphas[] = {255, 0, 128, 255, 1, 254, 64};
    std::uint32_t state = 12345;
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t i = 0; i < width * height; ++i) {
        for (int c = 0; c < 3; ++c) {
            state = state * 1103515245u + 12345u;
            rgba.push_back(static_cast<std::uint8_t>(state >> 16));
        }
        rgba.push_back(alphas[i % 7]);
    }
    return rgba;
}

// Plain RGBA pictures take a faster path than libpng's: every row filter,
// and the data however it is split into chunks, must give the same pixels
// on it and through the decoder.
TEST_F(ImagingTest, EveryRowFilterDecodesToTheSamePixels) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> filters;
        std::size_t dataChunk;
    };
    const Case cases[] = {
        {"none", {0}, 1 << 16},
        {"left", {1}, 1 << 16},
        {"up", {2}, 1 << 16},
        {"average", {3}, 1 << 16},
        {"Paeth", {4}, 1 << 16},
        {"all five in turn", {0, 1, 2, 3, 4}, 1 << 16},
        {"data in 7-byte chunks", {4, 3}, 7},
    };
    constexpr std::uint32_t kWidth = 32, kHeight = 16;
    const std::vector<std::uint8_t> rgba = patterned(kWidth, kHeight);
    CurrentDirectory here(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = encodeFilteredPng(kWidth, kHeight, rgba, c.filters, c.dataChunk);
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(decodePlainPng({png.begin(), png.end()}, kWidth, kHeight, pixels));
        EXPECT_EQ(pixels, premultiplied(rgba));
        dir.write("filtered.png", png);
        Decoded decoded = decode(L"filtered.png");
        ASSERT_EQ(decoded.result, kOk);
        EXPECT_EQ(decoded.frame->pixels()->pixels, premultiplied(rgba));
        decoded.frame->Release();
    }
}

// The file with a byte of its image data flipped, `fromEnd` bytes before the
// last (the last four are the data's own checksum), and the chunk's checksum
// mended: damage only inflating can find.
std::string withDataByteFlipped(std::string png, std::size_t fromEnd) {
    const std::size_t end = png.rfind("IEND") - 4;  // the end chunk's length
    const std::size_t type = png.rfind("IDAT", end);
    png[end - 5 - fromEnd] = static_cast<char>(png[end - 5 - fromEnd] ^ 0x5A);
    const std::string body = png.substr(type, end - 4 - type);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    for (int i = 0; i < 4; ++i) png[end - 4 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

// What the faster path leaves alone is libpng's to judge, and its verdict and
// pixels are what the decoder gives.
TEST_F(ImagingTest, UnusualPlainPicturesGetLibpngsVerdict) {
    constexpr std::uint32_t kWidth = 5, kHeight = 4;
    const std::vector<std::uint8_t> rgba = patterned(kWidth, kHeight);
    const std::string plain = encodeFilteredPng(kWidth, kHeight, rgba, {0, 4});
    // The data in two chunks with a text chunk between them.
    std::string split = encodeFilteredPng(kWidth, kHeight, rgba, {0}, 16);
    split.insert(split.find("IDAT", split.find("IDAT") + 4) - 4,
                 pngChunk("tEXt", std::string("Comment\0between", 15)));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a gamma of 1.0", encodeFilteredPng(kWidth, kHeight, rgba, {0}, 1 << 16,
                                             pngChunk("gAMA", std::string("\0\x01\x86\xa0", 4)))},
        {"an unknown critical chunk",
         encodeFilteredPng(kWidth, kHeight, rgba, {0}, 1 << 16, pngChunk("ABCD", "x"))},
        {"a filter that does not exist", encodeFilteredPng(kWidth, kHeight, rgba, {0, 5})},
        {"the data's own checksum wrong", withDataByteFlipped(plain, 0)},
        {"the data damaged", withDataByteFlipped(plain, 6)},
        {"the data split by a text chunk", split},
    };
    CurrentDirectory here(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pixels;
        EXPECT_FALSE(decodePlainPng({c.bytes.begin(), c.bytes.end()}, kWidth, kHeight, pixels));
        dir.write("unusual.png", c.bytes);
        PixelImage reference;
        const HResult expected = decodePngWithLibpng(
            std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()), reference);
        Decoded decoded = decode(L"unusual.png");
        EXPECT_EQ(decoded.result, expected);
        if (decoded.frame == nullptr) continue;
        EXPECT_EQ(decoded.frame->pixels()->pixels, reference.pixels);
        decoded.frame->Release();
    }
}

// One copy of a picture: the converter shares the frame's pixels.
TEST_F(ImagingTest, ConverterSharesTheFramesPremultipliedPixels) {
    dir.write("picture.png", encodePng(3, 2, kPixels));
    CurrentDirectory here(dir.path());
    Decoded decoded = decode(L"picture.png");
    ASSERT_EQ(decoded.result, kOk);

    FormatConverter* converter = nullptr;
    ASSERT_EQ(factory->CreateFormatConverter(&converter), kOk);
    EXPECT_EQ(converter->pixels(), nullptr);
    ASSERT_EQ(converter->Initialize(decoded.frame, PixelFormat::Premultiplied32bppBGRA,
                                    DitherType::None, nullptr, 0.0, PaletteType::MedianCut),
              kOk);
    const PixelImage* image = converter->pixels();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image, decoded.frame->pixels().get());
    const std::vector<std::uint32_t> expected = {
        0xFFFF0000u, 0x80008000u, 0x00000000u,  // 255 * 128 / 255 rounds to 128
        0xFFFFFFFFu, 0xFF808080u, 0x40000000u,
    };
    EXPECT_EQ(image->pixels, expected);
    converter->Release();
    decoded.frame->Release();
}

TEST_F(ImagingTest, PathsUseBackslashesRelativeToTheCurrentDirectory) {
    dir.write("images/画像/pic.png", encodePng(3, 2, kPixels));
    CurrentDirectory here(dir.path());
    Decoded decoded = decode(L"images\\画像\\pic.png");
    ASSERT_EQ(decoded.result, kOk);
    decoded.frame->Release();
}

TEST_F(ImagingTest, DamagedOrForeignFilesFailWithoutAFrame) {
    const std::string png = encodePng(3, 2, kPixels);
    struct Case {
        const char* name;
        const std::string bytes;
        HResult expected;
    };
    const Case cases[] = {
        {"empty", "", kNotAPicture},
        {"text", "this is not a picture\n", kNotAPicture},
        {"signature only", png.substr(0, 8), kEndOfFile},
        {"cut in the pixel data", png.substr(0, png.size() - 20), kEndOfFile},
        {"cut before the end chunk", png.substr(0, png.size() - 12), kEndOfFile},
        {"pixel data overwritten", png.substr(0, 41) + std::string(png.size() - 41, '\x5A'),
         kBadPicture},
    };
    CurrentDirectory here(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("broken.png", c.bytes);
        const Decoded decoded = decode(L"broken.png");
        EXPECT_EQ(decoded.result, c.expected);
        EXPECT_EQ(decoded.frame, nullptr);
    }
    // A well-formed header claiming 20000 x 20000 pixels is refused before any pixel
    // memory is claimed; libpng itself would accept it.
    dir.write("huge.png", withClaimedSize(png, 20000));
    const Decoded huge = decode(L"huge.png");
    EXPECT_TRUE(failed(huge.result));
    EXPECT_FALSE(huge.opened);

    EXPECT_EQ(decode(L"missing.png").result, kFileNotFound);
    EXPECT_EQ(decode(L".").result, kNotAFile);  // a directory
    // A FIFO would block a plain open until a writer came.
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0644), 0);
    EXPECT_EQ(decode(L"fifo.png").result, kNotAFile);
}

TEST_F(ImagingTest, OnlyFrameZeroExists) {
    dir.write("picture.png", encodePng(3, 2, kPixels));
    CurrentDirectory here(dir.path());
    ImageDecoder* decoder = nullptr;
    ASSERT_EQ(factory->CreateDecoderFromFilename(L"picture.png", nullptr, kReadAccess,
                                                 DecodeOptions::MetadataCacheOnLoad, &decoder),
              kOk);
    ImageFrame* frame = nullptr;
    EXPECT_EQ(decoder->GetFrame(1, &frame), kNoSuchFrame);
    EXPECT_EQ(frame, nullptr);
    decoder->Release();
}

}  // namespace
