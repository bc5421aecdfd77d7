// The process-wide drawing resources the kit and the game draw with. The
// application shell creates and releases them (app/graphics.cpp); the trace
// tool points them at its recorder.
#pragma once

#include "platform/render.h"

// Device-independent, alive from start-up to teardown.
extern platform::TextFormat* largeTextFormat;
extern platform::TextFormat* smallTextFormat;
extern platform::StrokeStyle* glowStroke;

// Device resources, null while absent; rebuilt after a device loss.
extern platform::RenderTarget* renderTarget;
extern platform::Brush* brush;
extern platform::Bitmap* shipBitmap;
extern platform::Bitmap* backgroundBitmap;
