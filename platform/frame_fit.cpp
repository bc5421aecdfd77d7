/*
 * Places a frame centred in an area. fitFrame first picks the drawn size: a whole multiple from
 * largestWholeScale for Sharp, or an aspect-correct fill for Smooth. It then centres that size by
 * halving what is left over on each axis.
 */
#include "platform/frame_fit.h"

#include <algorithm>
#include <cstdint>

namespace platform {

// Integer division floors each ratio. For example, a 320x240 frame in a 1000x700 area gives min(3,
// 2) = 2. A frame larger than the area gives 0, which is raised to 1.
int largestWholeScale(FrameSize frame, FrameSize area) {
    if (frame.width <= 0 || frame.height <= 0) return 1;
    return std::max(1, std::min(area.width / frame.width, area.height / frame.height));
}

RectI fitFrame(FrameSize frame, FrameSize area, FrameScaling scaling) {
    int width = frame.width;
    int height = frame.height;
    if (scaling == FrameScaling::Sharp) {
        const int scale = largestWholeScale(frame, area);
        width *= scale;
        height *= scale;
    } else if (frame.width > 0 && frame.height > 0) {
        // Compare the two ratios crosswise in 64 bits: no rounding picks the side.
        const std::int64_t byWidth = std::int64_t{area.width} * frame.height;
        const std::int64_t byHeight = std::int64_t{area.height} * frame.width;
        // Ties go to the width side. For example, a 320x200 frame in 1000x700 gives byWidth 200000
        // and byHeight 224000, so width is 1000 and height is 200000 / 320 = 625.
        if (byWidth <= byHeight) {
            width = area.width;
            height = static_cast<int>(byWidth / frame.width);
        } else {
            height = area.height;
            width = static_cast<int>(byHeight / frame.height);
        }
    }
    // A frame wider or taller than the area gives a negative offset, which splits the overflow
    // evenly on both sides.
    const int left = (area.width - width) / 2;
    const int top = (area.height - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace platform
