// How a window shows its frames around the picture itself: scaled sharp or
// smooth, desktop fullscreen, the sign of a paused game, and the last frame
// shown (backend: platform/sdl). None of it changes a frame's pixels.
#pragma once

#include "platform/frame_fit.h"
#include "platform/render.h"
#include "platform/window.h"

namespace platform {

// Sharp: the largest whole multiple of the frame, nearest-neighbour. Smooth:
// the largest aspect-correct fit, filtered linearly. UI thread only.
bool SetWindowScaling(WindowHandle window, FrameScaling scaling);

// Desktop fullscreen (no video mode change). Leaving it puts the window back
// where it was, at the size it had.
bool SetWindowFullscreen(WindowHandle window, bool fullscreen);
bool IsWindowFullscreen(WindowHandle window);

// Draws the paused sign over the shown picture (never into the frame).
bool SetPausedSign(WindowHandle window, bool shown);

// Shows the last frame again, with the current scaling and sign, without
// drawing a new one. False when the window has no frame yet.
bool RepaintLastFrame(WindowHandle window);

// A copy of the last frame drawn for the window, at the frame's own size.
bool CopyLastFrame(WindowHandle window, PixelImage* image);

// The desktop's whole scale factor (1 without one), from its resolution.
int GetDesktopScale();

}  // namespace platform
