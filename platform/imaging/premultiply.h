// Decoded pictures are held premultiplied, whichever decoder made them.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Straight RGBA bytes to premultiplied 0xAARRGGBB words, in place; rounded to
// nearest, so an opaque pixel keeps its colour exactly.
inline void premultiply(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& pixel : pixels) {
        std::uint8_t p[4];
        std::memcpy(p, &pixel, 4);
        const std::uint32_t a = p[3];
        const auto scale = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
        pixel = a << 24 | scale(p[0]) << 16 | scale(p[1]) << 8 | scale(p[2]);
    }
}
