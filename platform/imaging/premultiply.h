// Decoded pictures are held premultiplied, whichever decoder made them.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

// Straight RGBA bytes to premultiplied 0xAARRGGBB words, in place; rounded to
// nearest, so an opaque pixel keeps its colour exactly and a clear one is all
// zero. Those two make up most of a picture and need no arithmetic: start-up
// waits for this loop.
inline void premultiply(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& pixel : pixels) {
        std::uint8_t p[4];
        std::memcpy(p, &pixel, 4);
        const std::uint32_t a = p[3];
        if (a == 0) {
            pixel = 0;
            continue;
        }
        if (a == 255) {
            pixel = 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
            continue;
        }
        const auto scale = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
        pixel = a << 24 | scale(p[0]) << 16 | scale(p[1]) << 8 | scale(p[2]);
    }
}

}  // namespace platform
