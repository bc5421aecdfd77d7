// A render target for tests: keeps every drawing call as a plain record so a
// test can assert on what a frame drew, and in which order.
#pragma once

#include <string>
#include <vector>

#include "gfx/draw_resources.h"
#include "platform/render.h"

// One recorded call. kind tells which fields below were filled; the others keep their zero
// defaults. OpRecorder fills records positionally, so a field added or moved here must be added or
// moved in each of its push_back lists too.
struct DrawOp {
    enum Kind { Clear, Line, Fill, BitmapDraw, Text } kind;
    platform::PointF from{};           // Line
    platform::PointF to{};             // Line
    float width = 0;                   // Line: stroke width
    platform::EllipseF ellipse{};      // Fill
    const platform::Bitmap* bitmap{};  // BitmapDraw
    platform::RectF destination{};     // BitmapDraw; Text: layout rectangle
    platform::RectF source{};          // BitmapDraw
    float opacity = 0;                 // BitmapDraw
    std::wstring text;                 // Text
    platform::TextAlignment alignment = platform::TextAlignment::Leading;  // Text
    // Copied from the brush when the call is made, so a later SetColor on the same brush leaves
    // the record unchanged; BitmapDraw leaves it zero.
    platform::ColorF color{};  // the brush colour at the call (Clear: the clear colour)
};

// Keeps Clear, DrawLine, FillEllipse, DrawBitmap and DrawString as records; the three outline
// calls are accepted and leave nothing behind, so a test cannot see them.
class OpRecorder : public platform::RenderTarget {
  public:
    // In call order; BeginDraw and EndDraw do not empty it, so records pile up across frames until
    // a test clears it.
    std::vector<DrawOp> ops;

    void BeginDraw() override {}
    void Clear(const platform::ColorF& c) override {
        ops.push_back({DrawOp::Clear, {}, {}, 0, {}, nullptr, {}, {}, 0, {}, {}, c});
    }
    void DrawLine(platform::PointF from, platform::PointF to, platform::Brush* b, float width,
                  platform::StrokeStyle*) override {
        // The brush is dereferenced for its colour, so it must not be null; the stroke style is
        // not kept.
        ops.push_back(
            {DrawOp::Line, from, to, width, {}, nullptr, {}, {}, 0, {}, {}, b->GetColor()});
    }
    void DrawEllipse(const platform::EllipseF&, platform::Brush*, float,
                     platform::StrokeStyle*) override {}
    void DrawRectangle(const platform::RectF&, platform::Brush*, float,
                       platform::StrokeStyle*) override {}
    void DrawRoundedRectangle(const platform::RoundedRectF&, platform::Brush*, float,
                              platform::StrokeStyle*) override {}
    void FillEllipse(const platform::EllipseF& e, platform::Brush* b) override {
        ops.push_back({DrawOp::Fill, {}, {}, 0, e, nullptr, {}, {}, 0, {}, {}, b->GetColor()});
    }
    void DrawBitmap(platform::Bitmap* bitmap, const platform::RectF& dst, float opacity,
                    platform::BitmapInterpolation, const platform::RectF& src) override {
        // Keeps the bitmap pointer, not its pixels, and drops the interpolation mode.
        ops.push_back({DrawOp::BitmapDraw, {}, {}, 0, {}, bitmap, dst, src, opacity, {}, {}, {}});
    }
    void DrawString(const wchar_t* text, std::uint32_t length, platform::TextFormat* format,
                    const platform::RectF& layout, platform::Brush* b) override {
        // Copies exactly length characters and takes only the alignment from the format, so font
        // changes do not show in the record.
        ops.push_back({DrawOp::Text,
                       {},
                       {},
                       0,
                       {},
                       nullptr,
                       layout,
                       {},
                       0,
                       std::wstring(text, length),
                       format->GetTextAlignment(),
                       b->GetColor()});
    }
    platform::HResult EndDraw() override { return platform::kOk; }
    platform::SizeU GetPixelSize() const override { return {600, 720}; }
};

// Points the shared drawing resources at test objects for the life of the fixture.
class TestDrawResources {
  public:
    // Points the shared brush, stroke, format and bitmap pointers at this object's members; the
    // destructor nulls them, so with two of these alive, destroying either one leaves the pointers
    // null.
    TestDrawResources() {
        brush = &brush_;
        glowStroke = &stroke_;
        largeTextFormat = &largeFormat_;
        shipBitmap = &ship_;
        backgroundBitmap = &background_;
    }
    ~TestDrawResources() {
        brush = nullptr;
        glowStroke = nullptr;
        largeTextFormat = nullptr;
        shipBitmap = nullptr;
        backgroundBitmap = nullptr;
    }

  private:
    platform::Brush brush_{{0, 0, 0, 1}};
    platform::StrokeStyle stroke_{{platform::CapStyle::Round, platform::CapStyle::Round,
                                   platform::CapStyle::Flat, platform::LineJoin::Miter, 10.0f,
                                   platform::DashStyle::Solid, 0.0f}};
    platform::TextFormat largeFormat_{{L"メイリオ", platform::kFontWeightBlack,
                                       platform::FontStyle::Normal,
                                       platform::kFontStretchExtraExpanded, 56.0f, L""}};
    platform::Bitmap ship_{platform::PixelImage{}};
    platform::Bitmap background_{platform::PixelImage{}};
};
