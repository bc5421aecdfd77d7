/*
 * Builds PNG files for the imaging tests in two ways. encodePng has arrange rewrite straight RGBA
 * pixels into the chosen layout's memory format, with a palette when the layout needs one, then
 * hands them to libpng's simplified writer. encodeFilteredPng writes the file itself: it filters
 * each row, compresses the rows with zlib and wraps every piece with pngChunk. Any failure in
 * either path aborts the process.
 */
#include "tests/imaging/png_fixture.h"

#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <map>
#include <utility>

namespace {

// The pixels in the layout's own memory format, and the palette when it has one.
std::vector<std::uint8_t> arrange(const std::vector<std::uint8_t>& rgba, PngLayout layout,
                                  png_image& image, std::vector<std::uint8_t>& palette) {
    std::vector<std::uint8_t> out;
    // Four bytes per pixel; a trailing partial pixel is ignored.
    const std::size_t count = rgba.size() / 4;
    switch (layout) {
        case PngLayout::Rgba:
            image.format = PNG_FORMAT_RGBA;
            // RGBA is already the memory format, so the input goes out unchanged.
            return rgba;
        case PngLayout::Rgb:
            image.format = PNG_FORMAT_RGB;
            for (std::size_t i = 0; i < count; ++i)
                out.insert(out.end(), &rgba[i * 4], &rgba[i * 4 + 3]);
            return out;
        case PngLayout::GrayAlpha:
            image.format = PNG_FORMAT_GA;
            for (std::size_t i = 0; i < count; ++i) {
                out.push_back(rgba[i * 4]);
                // Grey is taken from red alone and paired with alpha; green and blue are dropped.
                out.push_back(rgba[i * 4 + 3]);
            }
            return out;
        case PngLayout::PaletteWithAlpha: {
            image.format = PNG_FORMAT_RGBA_COLORMAP;
            // Each distinct RGBA value gets the next index in order of first appearance; indices
            // are bytes, so a picture can have at most 256 distinct colours.
            std::map<std::uint32_t, std::uint8_t> indices;
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* p = &rgba[i * 4];
                const std::uint32_t key = p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3];
                // size() is read before the insert, so the first colour gets 0; emplace leaves an
                // existing entry unchanged and hands back its index.
                const auto [slot, added] = indices.emplace(key, indices.size());
                // Appending only new colours keeps palette position equal to index.
                if (added) palette.insert(palette.end(), p, p + 4);
                out.push_back(slot->second);
            }
            image.colormap_entries = static_cast<png_uint_32>(indices.size());
            return out;
        }
    }
    // Reached only for a value outside the enum.
    std::abort();
}

}  // namespace

std::string encodePng(std::uint32_t width, std::uint32_t height,
                      const std::vector<std::uint8_t>& rgba, PngLayout layout) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> palette;
    const std::vector<std::uint8_t> pixels = arrange(rgba, layout, image, palette);
    png_alloc_size_t size = 0;
    // The first pass only sizes the output; a row stride of 0 lets libpng work it out, and the
    // palette goes in only for the colormap layout.
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), 0,
                                        palette.empty() ? nullptr : palette.data()) == 0) {
        std::abort();
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0,
                                  palette.empty() ? nullptr : palette.data()) == 0) {
        std::abort();
    }
    // The second write stores the real length in size, and the string is cut to it.
    bytes.resize(size);
    return bytes;
}

namespace {

std::string bigEndian32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The neighbour nearest to left + up - upLeft, ties to the first listed:
// written apart from the decoder's, so that one mistake made in both cannot hide.
int paethOf(int left, int up, int upLeft) {
    // Example: left 10, up 20, upLeft 15 give an estimate of 15 and distances 5, 5 and 0, so
    // upLeft wins; strict < keeps the earlier candidate on a tie.
    const int estimate = left + up - upLeft;
    int nearest = left;
    for (const int candidate : {up, upLeft}) {
        if (std::abs(estimate - candidate) < std::abs(estimate - nearest)) nearest = candidate;
    }
    return nearest;
}

// Byte i of a row filtered with `filter` against the row above (null for the first).
std::uint8_t filtered(std::uint8_t filter, const std::uint8_t* row, const std::uint8_t* above,
                      std::size_t i) {
    // Neighbours are the same channel of the previous pixel, four bytes back; outside the picture
    // they count as 0.
    const int left = i >= 4 ? row[i - 4] : 0;
    const int up = above != nullptr ? above[i] : 0;
    const int upLeft = i >= 4 && above != nullptr ? above[i - 4] : 0;
    switch (filter) {
        case 1:
            // The cast keeps the difference modulo 256, so 5 - 250 gives 11.
            return static_cast<std::uint8_t>(row[i] - left);
        case 2:
            return static_cast<std::uint8_t>(row[i] - up);
        case 3:
            // The shift rounds the average down: left 3 and up 4 predict 3.
            return static_cast<std::uint8_t>(row[i] - ((left + up) >> 1));
        case 4:
            return static_cast<std::uint8_t>(row[i] - paethOf(left, up, upLeft));
        default:
            // Filter 0 and any unknown filter byte leave the data raw, so a bad filter type is
            // written in front of unfiltered bytes.
            return row[i];
    }
}

}  // namespace

std::string pngChunk(const char* type, const std::string& data) {
    // The checksum covers the type and the data, not the length.
    const std::string body = std::string(type, 4) + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return bigEndian32(static_cast<std::uint32_t>(data.size())) + body +
           bigEndian32(static_cast<std::uint32_t>(crc));
}

std::string encodeFilteredPng(std::uint32_t width, std::uint32_t height,
                              const std::vector<std::uint8_t>& rgba,
                              const std::vector<std::uint8_t>& filters, std::size_t dataChunk,
                              const std::string& extra) {
    // Four bytes per pixel in each row, for 8-bit RGBA.
    const std::size_t stride = std::size_t{width} * 4;
    std::string rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Filters repeat row by row: with {0, 1, 2, 3, 4}, row 7 gets filter 2.
        const std::uint8_t filter = filters[y % filters.size()];
        const std::uint8_t* row = rgba.data() + y * stride;
        // The first row has no row above, so filtered counts its up and upLeft neighbours as 0.
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        // Each row starts with its filter-type byte.
        rows.push_back(static_cast<char>(filter));
        for (std::size_t i = 0; i < stride; ++i) {
            rows.push_back(static_cast<char>(filtered(filter, row, above, i)));
        }
    }
    // compressBound gives the worst-case size; compress then sets size to the real length.
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                 reinterpret_cast<const Bytef*>(rows.data()),
                 static_cast<uLong>(rows.size())) != Z_OK) {
        std::abort();
    }
    packed.resize(size);
    std::string png = "\x89PNG\r\n\x1a\n";
    // Header data: width, height, bit depth 8, colour type 6 (RGBA), and 0 for compression, filter
    // and interlace.
    png += pngChunk("IHDR",
                    bigEndian32(width) + bigEndian32(height) + std::string("\x08\x06\0\0\0", 5));
    // The extra chunks go between the header and the first data chunk.
    png += extra;
    // 100 compressed bytes with a dataChunk of 7 make 15 data chunks, the last holding 2 bytes.
    for (std::size_t at = 0; at < packed.size(); at += dataChunk) {
        png += pngChunk("IDAT", packed.substr(at, dataChunk));
    }
    // An empty end chunk closes the file.
    return png + pngChunk("IEND", "");
}
