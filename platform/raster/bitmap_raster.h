// Bitmaps drawn into a destination rectangle: sampled bilinearly (or nearest)
// from within the source rectangle only, multiplied by opacity and by the
// area each destination pixel shares with the destination rectangle.
#pragma once

#include "platform/raster/pixel_span.h"

namespace platform {

struct BitmapShape {
    const PixelImage* image;  // premultiplied, alive until the frame is rendered
    RectF destination;
    RectF source;
    float opacity;
    bool nearest;
};

// With `clearFirst`, the band is taken to be cleared to that pixel just
// before the draw; the pixels the picture covers opaquely are then written
// once rather than twice.
void rasterBitmap(PixelImage& frame, RowBand band, const BitmapShape& shape,
                  const std::uint32_t* clearFirst = nullptr);

}  // namespace platform
