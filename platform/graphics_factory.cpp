/*
 * Creates the two factories and, through them, stroke styles and text formats. Each function first
 * checks its out-pointer and arguments, then allocates with non-throwing new. It reports
 * kNullPointer, kInvalidArgument or kOutOfMemory through its result, writing the object only
 * through the out-parameter.
 */
#include "platform/graphics_factory.h"

#include <new>

namespace platform {

HResult GraphicsFactory::CreateStrokeStyle(const StrokeStyleProperties& properties,
                                           const float* dashes, std::uint32_t dashCount,
                                           StrokeStyle** strokeStyle) {
    if (strokeStyle == nullptr) return kNullPointer;
    // A nonzero dash count with no array is refused. The dash values themselves are not read here;
    // only the properties reach the StrokeStyle.
    if (dashCount != 0 && dashes == nullptr) return kInvalidArgument;
    *strokeStyle = new (std::nothrow) StrokeStyle(properties);
    return *strokeStyle != nullptr ? kOk : kOutOfMemory;
}

HResult TextFactory::CreateTextFormat(const wchar_t* family, const void*, int weight,
                                      FontStyle style, int stretch, float size,
                                      const wchar_t* locale, TextFormat** format) {
    if (format == nullptr || family == nullptr || locale == nullptr) return kNullPointer;
    // The negated test also rejects a NaN size. Weight must be 1 to 999 and stretch 1 to 9
    // inclusive, so a weight of 1000 or a stretch of 0 fails.
    if (!(size > 0.0f) || weight < 1 || weight > 999 || stretch < 1 || stretch > 9) {
        return kInvalidArgument;
    }
    *format = new (std::nothrow) TextFormat({family, weight, style, stretch, size, locale});
    return *format != nullptr ? kOk : kOutOfMemory;
}

// The factory type is ignored, and every call gets a fresh factory.
HResult CreateGraphicsFactory(FactoryType, GraphicsFactory** factory) {
    if (factory == nullptr) return kNullPointer;
    *factory = new (std::nothrow) GraphicsFactory();
    return *factory != nullptr ? kOk : kOutOfMemory;
}

HResult CreateTextFactory(TextFactoryType, TextFactory** factory) {
    if (factory == nullptr) return kNullPointer;
    *factory = new (std::nothrow) TextFactory();
    return *factory != nullptr ? kOk : kOutOfMemory;
}

}  // namespace platform
