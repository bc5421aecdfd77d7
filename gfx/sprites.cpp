/*
 * Draws bitmap regions opaque with linear filtering; drawSprite centres a region of the ship sheet
 * on a point.
 */
#include "gfx/sprites.h"

#include "gfx/draw_resources.h"

using namespace platform;

void drawPicture(RenderTarget* target, Bitmap* bitmap, const RectF& destination,
                 const RectF& source) {
    target->DrawBitmap(bitmap, destination, 1.0f, BitmapInterpolation::Linear, source);
}

void drawSprite(RenderTarget* target, float x, float y, float halfWidth, float halfHeight,
                const RectF& source) {
    // At x = 100 and halfWidth 16, the destination runs from 84 to 116.
    drawPicture(target, shipBitmap, {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight},
                source);
}
