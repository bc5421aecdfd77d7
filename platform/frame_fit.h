// Where a fixed-size frame goes inside a larger area: pure arithmetic, shared
// by the window's placement and the backend's presentation.
#pragma once

#include "platform/window.h"

namespace platform {

enum class FrameScaling { Sharp = 0, Smooth = 1 };

struct FrameSize {
    int width, height;
};

// The largest whole factor at which the frame fits the area, at least 1.
int largestWholeScale(FrameSize frame, FrameSize area);

// The frame's rectangle in the area, centred: a whole multiple for Sharp, the
// largest aspect-correct fit for Smooth. A frame larger than the area is shown
// at 1x (Sharp) or shrunk (Smooth).
RectI fitFrame(FrameSize frame, FrameSize area, FrameScaling scaling);

}  // namespace platform
