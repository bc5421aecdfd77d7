// One frame's drawing calls kept as plain records, so the frame can be drawn
// again and again into another render target. Records hold pointers to the
// caller's bitmaps, text formats and texts: those must outlive the replay.
#pragma once

#include <vector>

#include "platform/render.h"

class OpBuffer : public platform::RenderTarget {
  public:
    explicit OpBuffer(platform::SizeU size) : size_(size) {}

    void BeginDraw() override { ops_.clear(); }
    void Clear(const platform::ColorF& color) override;
    void DrawLine(platform::PointF from, platform::PointF to, platform::Brush* brush,
                  float strokeWidth, platform::StrokeStyle* strokeStyle) override;
    void DrawEllipse(const platform::EllipseF& ellipse, platform::Brush* brush, float strokeWidth,
                     platform::StrokeStyle* strokeStyle) override;
    void DrawRectangle(const platform::RectF& rect, platform::Brush* brush, float strokeWidth,
                       platform::StrokeStyle* strokeStyle) override;
    void DrawRoundedRectangle(const platform::RoundedRectF& rect, platform::Brush* brush,
                              float strokeWidth, platform::StrokeStyle* strokeStyle) override;
    void FillEllipse(const platform::EllipseF& ellipse, platform::Brush* brush) override;
    void DrawBitmap(platform::Bitmap* bitmap, const platform::RectF& destination, float opacity,
                    platform::BitmapInterpolation interpolation,
                    const platform::RectF& source) override;
    void DrawString(const wchar_t* text, std::uint32_t length, platform::TextFormat* format,
                    const platform::RectF& layout, platform::Brush* brush) override;
    platform::HResult EndDraw() override { return platform::kOk; }
    platform::SizeU GetPixelSize() const override { return size_; }

    // Makes every recorded call on target, between its BeginDraw and EndDraw.
    void replay(platform::RenderTarget& target) const;
    std::size_t size() const { return ops_.size(); }

  private:
    struct Op {
        enum Kind : std::uint8_t {
            kClear,
            kLine,
            kEllipse,
            kRectangle,
            kRoundedRectangle,
            kFill,
            kBitmap,
            kText
        } kind;
        platform::TextAlignment alignment;  // kText: the format's alignment at the call
        platform::BitmapInterpolation interpolation;
        platform::ColorF color;  // the brush colour at the call; kClear: the clear colour
        float geometry[6];       // points, ellipse, rectangle and radii, in call order
        platform::RectF source;  // kBitmap
        float width;             // stroke width; kBitmap: opacity; kText: unused
        platform::StrokeStyle* stroke;
        platform::Bitmap* bitmap;
        platform::TextFormat* format;
        const wchar_t* text;
        std::uint32_t length;
    };

    Op& add(Op::Kind kind, const platform::Brush* brush);

    platform::SizeU size_;
    std::vector<Op> ops_;  // keeps its capacity from frame to frame
};
