#include "platform/imaging/png_decoder.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <new>

#include "platform/files.h"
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

// Steps from chunk to chunk, checking each one's checksum and inflating
// nothing: intact chunks up to the end of a file that has no end chunk mean
// it was cut short; a bad checksum means it is damaged (libpng says so later).
bool cutShort(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 8;  // past the signature
    while (bytes.size() - at >= 8) {
        const std::uint8_t* chunk = bytes.data() + at;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) return false;
        // A chunk is its length, type and checksum (12 bytes) around its data.
        if (bytes.size() - at < 12) return true;
        const std::size_t length = readBigEndian32(chunk);
        if (length > bytes.size() - at - 12) return true;
        const uLong sum = crc32(0, chunk + 4, static_cast<uInt>(length + 4));
        if (sum != readBigEndian32(chunk + 8 + length)) return false;
        at += 12 + length;
    }
    return true;
}

}  // namespace

HResult PngDecoder::open(std::vector<std::uint8_t> bytes, ImageDecoder** decoder) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        return kNotAPicture;
    }
    if (cutShort(bytes)) return kEndOfFile;
    png_image image;
    if (!beginRead(image, bytes)) return kBadPicture;
    png_image_free(&image);
    *decoder = new (std::nothrow) PngDecoder(std::move(bytes));
    return *decoder != nullptr ? kOk : kOutOfMemory;
}

HResult PngDecoder::GetFrame(std::uint32_t index, ImageFrame** frame) {
    if (frame == nullptr) return kNullPointer;
    if (index != 0) return kNoSuchFrame;
    png_image image;
    if (!beginRead(image, bytes_)) return kBadPicture;
    // libpng expands palettes, grey, 16-bit and transparency chunks to 8-bit
    // RGBA, written straight into the words the pixels end up in.
    image.format = PNG_FORMAT_RGBA;
    std::shared_ptr<PixelImage> pixels;
    try {
        pixels = std::make_shared<PixelImage>();
        pixels->pixels.resize(std::size_t{image.width} * image.height);
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return kOutOfMemory;
    }
    // finish_read frees the libpng state whether or not it succeeds.
    if (png_image_finish_read(&image, nullptr, pixels->pixels.data(), 0, nullptr) == 0) {
        return kBadPicture;
    }
    pixels->width = image.width;
    pixels->height = image.height;
    premultiply(pixels->pixels);
    *frame = new (std::nothrow) ImageFrame(std::move(pixels));
    return *frame != nullptr ? kOk : kOutOfMemory;
}

}  // namespace platform
