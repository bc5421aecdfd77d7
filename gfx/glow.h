// Neon drawing: every line and dot of the game is one glow line, three strokes
// of the shared brush with the round-capped glow stroke.
#pragma once

#include <cstdint>

#include "platform/render.h"

platform::ColorF colorFromRgb(std::uint32_t rgb, float alpha);
inline platform::PointF makePoint(float x, float y) {
    return {x, y};
}
inline platform::RectF makeRect(float left, float top, float right, float bottom) {
    return {left, top, right, bottom};
}

// Halo (width 8, colour x 5 unclamped, alpha 0.5), body (4, alpha 0.7), core
// (2, opaque). Leaves the brush on the core colour.
void drawGlowLine(platform::RenderTarget* target, std::uint32_t rgb, const platform::PointF& from,
                  const platform::PointF& to);
