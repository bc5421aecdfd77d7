// The laid-out texts of a render target, kept between frames; whichever
// backend lays text out (Pango on the desktop, the browser in a page).
#include <cmath>

#include "platform/raster/text_layout.h"

namespace platform {

const TextMask& TextCache::find(std::wstring_view text, const TextFormat& format,
                                const RectF& layout) {
    const TextFormatProperties& p = format.properties();
    // Not-a-number would break the cache's ordering; such a text draws nothing.
    static const TextMask nothing;
    if (!std::isfinite(layout.left) || !std::isfinite(layout.top) || !std::isfinite(layout.right) ||
        !std::isfinite(p.size))
        return nothing;
    const KeyView key{text,
                      p.family,
                      p.locale,
                      p.weight,
                      static_cast<int>(p.style),
                      p.stretch,
                      static_cast<int>(format.GetTextAlignment()),
                      p.size,
                      layout.left,
                      layout.top,
                      layout.right - layout.left};
    auto found = masks_.find(key);
    if (found != masks_.end()) return found->second;
    Key owned{std::wstring(text), p.family, p.locale, key.weight, key.style, key.stretch,
              key.alignment,      key.size, key.left, key.top,    key.width};
    return masks_.emplace(std::move(owned), layoutText(text, format, layout)).first->second;
}

void TextCache::trim() {
    if (masks_.size() > 64) masks_.clear();
}

}  // namespace platform
