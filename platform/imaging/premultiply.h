// Decoded pictures are held premultiplied, whichever decoder made them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Straight RGBA bytes to premultiplied 0xAARRGGBB words, rounded to nearest,
// so an opaque pixel keeps its colour exactly and a clear one is all zero.
// Those two make up most of a picture and need no arithmetic: start-up waits
// for this loop. `out` may be the very words `rgba` reads: each pixel is read
// before it is written.
inline void premultiplyRow(const std::uint8_t* rgba, std::uint32_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = rgba + 4 * i;
        const std::uint32_t a = p[3];
        if (a == 0) {
            out[i] = 0;
        } else if (a == 255) {
            out[i] = 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        } else {
            const auto scale = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
            out[i] = a << 24 | scale(p[0]) << 16 | scale(p[1]) << 8 | scale(p[2]);
        }
    }
}

// In place, for a decoder that wrote the RGBA bytes into the pixels' words.
inline void premultiply(std::vector<std::uint32_t>& pixels) {
    premultiplyRow(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.data(),
                   pixels.size());
}

}  // namespace platform
