#include "platform/render.h"

#include <new>

#include "platform/imaging.h"

namespace platform {

HResult RenderTarget::CreateSolidColorBrush(const ColorF& color, Brush** brush) {
    if (brush == nullptr) return kNullPointer;
    *brush = new (std::nothrow) Brush(color);
    return *brush != nullptr ? kOk : kOutOfMemory;
}

HResult RenderTarget::CreateBitmapFromWicBitmap(FormatConverter* converter, Bitmap** bitmap) {
    if (converter == nullptr || bitmap == nullptr) return kNullPointer;
    if (converter->pixels() == nullptr) return kFailed;
    *bitmap = new (std::nothrow) Bitmap(converter->sharedPixels());
    return *bitmap != nullptr ? kOk : kOutOfMemory;
}

}  // namespace platform
