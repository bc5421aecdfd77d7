#include "platform/imaging/png_decoder.h"

#include <png.h>

#include <new>

#include "platform/imaging/plain_png.h"
#include "platform/imaging/png_chunks.h"
#include "platform/imaging/premultiply.h"

namespace platform {

namespace {

// Far above the game's pictures, low enough that a forged header cannot make
// one decode claim gigabytes.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 25;

bool beginRead(png_image& image, const std::vector<std::uint8_t>& bytes) {
    image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return false;
    if (image.width > kMaxSide || image.height > kMaxSide ||
        std::uint64_t{image.width} * image.height > kMaxPixels) {
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace

// libpng expands palettes, grey, 16-bit and transparency chunks to 8-bit
// RGBA, written straight into the words the pixels end up in. It frees its
// state whether or not it succeeds.
HResult decodePngWithLibpng(const std::vector<std::uint8_t>& bytes, PixelImage& picture) {
    png_image image;
    if (!beginRead(image, bytes)) return kBadPicture;
    image.format = PNG_FORMAT_RGBA;
    try {
        picture.pixels.resize(std::size_t{image.width} * image.height);
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return kOutOfMemory;
    }
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        return kBadPicture;
    }
    picture.width = image.width;
    picture.height = image.height;
    premultiply(picture.pixels);
    return kOk;
}

HResult PngDecoder::open(std::vector<std::uint8_t> bytes, ImageDecoder** decoder) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        return kNotAPicture;
    }
    // Intact chunks up to the end of a file that has no end chunk mean it was
    // cut short; a bad checksum means it is damaged, which libpng says below or
    // when the frame is decoded.
    if (walkPngChunks(bytes, [](const PngChunk&) { return true; }) == ChunkWalk::CutShort) {
        return kEndOfFile;
    }
    png_image image;
    if (!beginRead(image, bytes)) return kBadPicture;
    png_image_free(&image);
    *decoder = new (std::nothrow) PngDecoder(std::move(bytes));
    return *decoder != nullptr ? kOk : kOutOfMemory;
}

HResult PngDecoder::GetFrame(std::uint32_t index, ImageFrame** frame) {
    if (frame == nullptr) return kNullPointer;
    if (index != 0) return kNoSuchFrame;
    // The header alone, for the size.
    png_image image;
    if (!beginRead(image, bytes_)) return kBadPicture;
    png_image_free(&image);
    std::shared_ptr<PixelImage> pixels;
    try {
        pixels = std::make_shared<PixelImage>();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    if (decodePlainPng(bytes_, image.width, image.height, pixels->pixels)) {
        pixels->width = image.width;
        pixels->height = image.height;
    } else {
        const HResult decoded = decodePngWithLibpng(bytes_, *pixels);
        if (failed(decoded)) return decoded;
    }
    *frame = new (std::nothrow) ImageFrame(std::move(pixels));
    return *frame != nullptr ? kOk : kOutOfMemory;
}

}  // namespace platform
