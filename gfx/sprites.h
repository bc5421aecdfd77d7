// Pictures: every sprite and background layer is a region of one of the two
// bitmaps, drawn opaque with linear filtering.
#pragma once

#include "platform/render.h"

// The source region of bitmap stretched over destination.
void drawPicture(RenderTarget* target, Bitmap* bitmap, const RectF& destination,
                 const RectF& source);

// A region of the ship sheet centred on (x, y), reaching halfWidth and
// halfHeight out each way.
void drawSprite(RenderTarget* target, float x, float y, float halfWidth, float halfHeight,
                const RectF& source);
