#include "platform/imaging.h"

namespace platform {

// Frames are decoded straight into this format, so converting is sharing.
HResult FormatConverter::Initialize(ImageFrame* source, PixelFormat format, DitherType, const void*,
                                    double, PaletteType) {
    if (source == nullptr) return kInvalidArgument;
    if (format != PixelFormat::Premultiplied32bppBGRA) return kInvalidArgument;
    image_ = source->pixels();
    return kOk;
}

}  // namespace platform
