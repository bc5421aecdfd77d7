#include "gfx/glow.h"

#include <array>

#include "gfx/draw_resources.h"

using namespace platform;

namespace {

// byte / 255 for every byte, divided once here: the very floats the division gives,
// without three divisions for each of the thousands of glow strokes in a frame.
constexpr std::array<float, 256> kUnitOfByte = [] {
    std::array<float, 256> unit{};
    for (int b = 0; b < 256; ++b) unit[b] = static_cast<float>(b) / 255.0f;
    return unit;
}();

}  // namespace

ColorF colorFromRgb(std::uint32_t rgb, float alpha) {
    return {kUnitOfByte[(rgb >> 16) & 0xFF], kUnitOfByte[(rgb >> 8) & 0xFF],
            kUnitOfByte[rgb & 0xFF], alpha};
}

// The three passes of every glow shape: halo, body, core, each set on the
// brush just before its stroke.
template <typename Stroke>
void strokeGlow(std::uint32_t rgb, Stroke stroke) {
    const ColorF core = colorFromRgb(rgb, 1.0f);
    // The halo's colour goes out over-bright on purpose: the blend saturates it into a glow.
    brush->SetColor({5.0f * core.r, 5.0f * core.g, 5.0f * core.b, 0.5f});
    stroke(8.0f);
    brush->SetColor(colorFromRgb(rgb, 0.7f));
    stroke(4.0f);
    brush->SetColor(core);
    stroke(2.0f);
}

void drawGlowLine(RenderTarget* target, std::uint32_t rgb, const PointF& from, const PointF& to) {
    strokeGlow(rgb, [&](float width) { target->DrawLine(from, to, brush, width, glowStroke); });
}
