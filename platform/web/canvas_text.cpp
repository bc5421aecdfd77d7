// Text laid out by the browser: its canvas draws the text in the format's
// family (or, for the game's Japanese texts, the browser's Japanese sans),
// weight, style and pixel size, wrapped at the layout rectangle's width and
// aligned within it, and the drawn alpha becomes the text's coverage.
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/raster/text_layout.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// Lays the text out in page/loader.js; returns the coverage's size in box
// (left, top, width, height), all zero when nothing is drawn.
// clang-format off
EM_JS(void, layoutOnCanvas,
      (const char* text, const char* family, int weight, int italic, double size, double left,
       double top, double width, int alignment, int* box),
      {
          const mask = Module.layoutText(UTF8ToString(text), UTF8ToString(family), weight, italic,
                                         size, left, top, width, alignment);
          Module.lastTextMask = mask;
          HEAP32[(box >> 2) + 0] = mask.left;
          HEAP32[(box >> 2) + 1] = mask.top;
          HEAP32[(box >> 2) + 2] = mask.width;
          HEAP32[(box >> 2) + 3] = mask.height;
      });
// clang-format on

// clang-format off
EM_JS(void, copyTextCoverage, (std::uint8_t * out), {
    HEAPU8.set(Module.lastTextMask.coverage, out);
    Module.lastTextMask = null;
});
// clang-format on

}  // namespace

TextMask layoutText(std::wstring_view text, const TextFormat& format, const RectF& layout) {
    TextMask mask;
    const TextFormatProperties& p = format.properties();
    // Sizes past a few thousand pixels or not finite would only make empty or
    // absurd bitmaps; far-off positions would overflow the frame's coordinates.
    if (text.empty() || !(p.size > 0.0f && p.size < 4096.0f)) return mask;
    auto inReach = [](float v) { return std::fabs(v) < 1e6f; };
    if (!inReach(layout.left) || !inReach(layout.top) || !inReach(layout.right)) return mask;
    int box[4] = {};
    layoutOnCanvas(toUtf8(text).c_str(), toUtf8(p.family).c_str(), std::clamp(p.weight, 1, 1000),
                   p.style == FontStyle::Normal ? 0 : 1, p.size, layout.left, layout.top,
                   std::min(layout.right - layout.left, 1e6f),
                   static_cast<int>(format.GetTextAlignment()), box);
    if (box[2] <= 0 || box[3] <= 0) return mask;
    mask.left = box[0];
    mask.top = box[1];
    mask.width = box[2];
    mask.height = box[3];
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
    copyTextCoverage(mask.coverage.data());
    return mask;
}

}  // namespace platform
