#include "platform/imaging/plain_png.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/files.h"
#include "platform/imaging/png_chunks.h"
#include "platform/imaging/premultiply.h"

namespace platform {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

// A critical chunk other than these makes libpng refuse the file; the others
// named here change colours or transparency, which libpng applies.
bool needsLibpng(const PngChunk& chunk) {
    const bool critical = (chunk.type[0] & 0x20) == 0;
    if (critical) return !chunk.is("IHDR") && !chunk.is("IDAT");
    for (const char* type : {"tRNS", "gAMA", "cHRM", "iCCP", "sRGB", "sBIT"}) {
        if (chunk.is(type)) return true;
    }
    return false;
}

// 8-bit RGBA, deflate, the standard filters, not interlaced.
bool isPlainHeader(const PngChunk& chunk, std::uint32_t width, std::uint32_t height) {
    const std::uint8_t* d = chunk.data;
    return chunk.is("IHDR") && chunk.length == 13 && readBigEndian32(d) == width &&
           readBigEndian32(d + 4) == height && d[8] == 8 && d[9] == 6 && d[10] == 0 && d[11] == 0 &&
           d[12] == 0;
}

// The image data in one piece, if every chunk is one this path understands
// and the data chunks follow one another; empty otherwise.
std::vector<std::uint8_t> imageData(const std::vector<std::uint8_t>& file, std::uint32_t width,
                                    std::uint32_t height) {
    std::vector<std::uint8_t> data;
    bool headerSeen = false;
    bool dataEnded = false;
    const auto take = [&](const PngChunk& chunk) {
        if (needsLibpng(chunk)) return false;
        if (!headerSeen) return headerSeen = isPlainHeader(chunk, width, height);
        if (chunk.is("IHDR")) return false;
        if (!chunk.is("IDAT")) {
            dataEnded = !data.empty();
            return true;
        }
        if (dataEnded) return false;
        data.insert(data.end(), chunk.data, chunk.data + chunk.length);
        return true;
    };
    if (walkPngChunks(file, take) != ChunkWalk::Intact) data.clear();
    return data;
}

int paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// One row's bytes with its filter undone; `prior` is the row above, unfiltered,
// or null for the first row.
bool unfilterRow(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out,
                 const std::uint8_t* prior, std::size_t length) {
    const std::size_t b = kBytesPerPixel;
    const auto left = [&](std::size_t i) { return i >= b ? int{out[i - b]} : 0; };
    const auto up = [&](std::size_t i) { return prior != nullptr ? int{prior[i]} : 0; };
    const auto upLeft = [&](std::size_t i) {
        return i >= b && prior != nullptr ? int{prior[i - b]} : 0;
    };
    switch (filter) {
        case 0:
            std::memcpy(out, in, length);
            return true;
        case 1:
            for (std::size_t i = 0; i < length; ++i) out[i] = std::uint8_t(in[i] + left(i));
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) out[i] = std::uint8_t(in[i] + up(i));
            return true;
        case 3:
            for (std::size_t i = 0; i < length; ++i) {
                out[i] = std::uint8_t(in[i] + ((left(i) + up(i)) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < length; ++i) {
                out[i] = std::uint8_t(in[i] + paeth(left(i), up(i), upLeft(i)));
            }
            return true;
        default:
            return false;
    }
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool decodePlainPng(const std::vector<std::uint8_t>& file, std::uint32_t width,
                    std::uint32_t height, std::vector<std::uint32_t>& pixels) {
    if (width == 0 || height == 0) return false;
    const std::vector<std::uint8_t> compressed = imageData(file, width, height);
    if (compressed.empty()) return false;
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (decompressor == nullptr) return false;
    // Each row is a filter byte and its pixels. The rows are inflated into the
    // pixels' own buffer, one byte per row longer than the pixels, so no second
    // copy of a large picture is made. Row by row, each is unfiltered into a
    // small buffer that stays in the cache (the next row's filter may need it)
    // and premultiplied from there into its place, which lies before the rows
    // still to come.
    const std::size_t stride = std::size_t{width} * kBytesPerPixel;
    const std::size_t rawSize = std::size_t{height} * (stride + 1);
    std::vector<std::uint8_t> rows;
    try {
        pixels.resize((rawSize + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t));
        rows.resize(2 * stride);
    } catch (const std::bad_alloc&) {
        return false;
    }
    auto* raw = reinterpret_cast<std::uint8_t*>(pixels.data());
    std::size_t used = 0;
    std::size_t made = 0;
    // Exactly the rows, all of the data and a right checksum; else libpng decides.
    if (libdeflate_zlib_decompress_ex(decompressor.get(), compressed.data(), compressed.size(), raw,
                                      rawSize, &used, &made) != LIBDEFLATE_SUCCESS ||
        used != compressed.size() || made != rawSize) {
        return false;
    }
    std::uint8_t* row = rows.data();
    std::uint8_t* prior = nullptr;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = raw + y * (stride + 1);
        if (!unfilterRow(in[0], in + 1, row, prior, stride)) return false;
        premultiplyRow(row, pixels.data() + y * width, width);
        prior = row;
        row = row == rows.data() ? rows.data() + stride : rows.data();
    }
    pixels.resize(std::size_t{width} * height);
    return true;
}

}  // namespace platform
