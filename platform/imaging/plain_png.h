// The game's own pictures, and most others: 8-bit RGBA rows, not interlaced,
// with nothing that changes how a colour reads. Start-up waits for the two
// large ones, so these are inflated with libdeflate, several times faster than
// zlib, and unfiltered here. Anything else, and anything unusual about one of
// these, is left to libpng, so a picture decodes to the same pixels either way.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The premultiplied pixels of a picture of width x height pixels. False when
// the file is not such a picture or anything about it is unusual (a damaged
// chunk included); pixels are then unspecified.
bool decodePlainPng(const std::vector<std::uint8_t>& file, std::uint32_t width,
                    std::uint32_t height, std::vector<std::uint32_t>& pixels);

}  // namespace platform
