// A render target that passes every drawing call on to two others: the frame
// trace's recorder beside a target that draws the picture.
#pragma once

#include "platform/render.h"

class TeeTarget : public RenderTarget {
  public:
    // The pixel size is the first target's.
    TeeTarget(RenderTarget& first, RenderTarget& second) : first_(&first), second_(&second) {}
    void setFirst(RenderTarget& first) { first_ = &first; }

    void BeginDraw() override {}
    void Clear(const ColorF& color) override {
        first_->Clear(color);
        second_->Clear(color);
    }
    void DrawLine(PointF from, PointF to, Brush* brush, float width, StrokeStyle* style) override {
        first_->DrawLine(from, to, brush, width, style);
        second_->DrawLine(from, to, brush, width, style);
    }
    void DrawEllipse(const EllipseF& e, Brush* brush, float width, StrokeStyle* style) override {
        first_->DrawEllipse(e, brush, width, style);
        second_->DrawEllipse(e, brush, width, style);
    }
    void DrawRectangle(const RectF& r, Brush* brush, float width, StrokeStyle* style) override {
        first_->DrawRectangle(r, brush, width, style);
        second_->DrawRectangle(r, brush, width, style);
    }
    void DrawRoundedRectangle(const RoundedRectF& r, Brush* brush, float width,
                              StrokeStyle* style) override {
        first_->DrawRoundedRectangle(r, brush, width, style);
        second_->DrawRoundedRectangle(r, brush, width, style);
    }
    void FillEllipse(const EllipseF& e, Brush* brush) override {
        first_->FillEllipse(e, brush);
        second_->FillEllipse(e, brush);
    }
    void DrawBitmap(Bitmap* bitmap, const RectF& destination, float opacity,
                    BitmapInterpolation interpolation, const RectF& source) override {
        first_->DrawBitmap(bitmap, destination, opacity, interpolation, source);
        second_->DrawBitmap(bitmap, destination, opacity, interpolation, source);
    }
    void DrawText(const wchar_t* text, std::uint32_t length, TextFormat* format,
                  const RectF& layout, Brush* brush) override {
        first_->DrawText(text, length, format, layout, brush);
        second_->DrawText(text, length, format, layout, brush);
    }
    HResult EndDraw() override { return S_OK; }
    SizeU GetPixelSize() const override { return first_->GetPixelSize(); }

  private:
    RenderTarget* first_;
    RenderTarget* second_;
};
