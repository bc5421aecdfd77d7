#include "platform/imaging.h"

// Frames are decoded straight into this format, so converting is sharing.
HResult FormatConverter::Initialize(ImageFrame* source, PixelFormat format, DitherType, const void*,
                                    double, PaletteType) {
    if (source == nullptr) return E_INVALIDARG;
    if (format != PixelFormat::Premultiplied32bppBGRA) return E_INVALIDARG;
    image_ = source->pixels();
    return S_OK;
}
