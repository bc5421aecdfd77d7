// Bitmaps drawn into a destination rectangle: sampled bilinearly (or nearest)
// from within the source rectangle only, multiplied by opacity and by the
// area each destination pixel shares with the destination rectangle.
#pragma once

#include <limits>

#include "platform/raster/pixel_span.h"

namespace platform {

// Texels outside `inked` must be fully transparent: pixels that sample only
// those are left alone.
struct BitmapShape {
    const PixelImage* image;  // premultiplied, alive until the frame is rendered
    RectF destination;
    RectF source;
    float opacity;
    bool nearest;
    TexelBox inked = {0, std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max()};
    // The picture's Bitmap::chunkKinds, known for the rows of the source
    // rectangle; without them, a wide draw looks at its texels itself.
    const std::uint8_t* chunkKinds = nullptr;
};

// The texels of `image` a draw from `source` may sample.
TexelBox sourceTexels(const PixelImage& image, const RectF& source);

// With `clearFirst`, the band is taken to be cleared to that pixel just
// before the draw; the pixels the picture covers opaquely are then written
// once rather than twice.
void rasterBitmap(PixelImage& frame, RowBand band, const BitmapShape& shape,
                  const std::uint32_t* clearFirst = nullptr);

}  // namespace platform
