#include "gfx/glow.h"

#include "gfx/draw_resources.h"

ColorF colorFromRgb(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

PointF makePoint(float x, float y) {
    return {x, y};
}

RectF makeRect(float left, float top, float right, float bottom) {
    return {left, top, right, bottom};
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
