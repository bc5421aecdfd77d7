/*
 * Defines the shared drawing-resource pointers; each starts null until something assigns it.
 */
#include "gfx/draw_resources.h"

using namespace platform;

TextFormat* largeTextFormat = nullptr;
TextFormat* smallTextFormat = nullptr;
StrokeStyle* glowStroke = nullptr;

RenderTarget* renderTarget = nullptr;
Brush* brush = nullptr;
Bitmap* shipBitmap = nullptr;
Bitmap* backgroundBitmap = nullptr;
