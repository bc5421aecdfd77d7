#include "platform/render.h"

#include <new>

#include "platform/imaging.h"

HResult RenderTarget::CreateSolidColorBrush(const ColorF& color, Brush** brush) {
    if (brush == nullptr) return E_POINTER;
    *brush = new (std::nothrow) Brush(color);
    return *brush != nullptr ? S_OK : E_OUTOFMEMORY;
}

HResult RenderTarget::CreateBitmapFromWicBitmap(FormatConverter* converter, Bitmap** bitmap) {
    if (converter == nullptr || bitmap == nullptr) return E_POINTER;
    if (converter->pixels() == nullptr) return E_FAIL;
    *bitmap = new (std::nothrow) Bitmap(converter->sharedPixels());
    return *bitmap != nullptr ? S_OK : E_OUTOFMEMORY;
}
