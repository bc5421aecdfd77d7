// Pictures: every sprite and background layer is a region of one of the two
// bitmaps, drawn opaque with linear filtering.
#pragma once

#include "platform/render.h"

// The source region of bitmap stretched over destination.
void drawPicture(platform::RenderTarget* target, platform::Bitmap* bitmap,
                 const platform::RectF& destination, const platform::RectF& source);

// A region of the ship sheet centred on (x, y), reaching halfWidth and
// halfHeight out each way.
void drawSprite(platform::RenderTarget* target, float x, float y, float halfWidth, float halfHeight,
                const platform::RectF& source);
