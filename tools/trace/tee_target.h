// A render target that passes every drawing call on to two others: the frame
// trace's recorder beside a target that draws the picture.
#pragma once

#include "platform/render.h"

// Each drawing call goes to the first target and then to the second, with the same arguments.
class TeeTarget : public platform::RenderTarget {
  public:
    // The pixel size is the first target's.
    TeeTarget(platform::RenderTarget& first, platform::RenderTarget& second)
        : first_(&first), second_(&second) {}
    // Swaps the first target and keeps the second; the pixel size follows the new first target.
    // Only the pointer is kept, so the target must outlive its use here.
    void setFirst(platform::RenderTarget& first) { first_ = &first; }

    // Not passed on: neither target gets a BeginDraw or EndDraw through the tee.
    void BeginDraw() override {}
    void Clear(const platform::ColorF& color) override {
        first_->Clear(color);
        second_->Clear(color);
    }
    void DrawLine(platform::PointF from, platform::PointF to, platform::Brush* brush, float width,
                  platform::StrokeStyle* style) override {
        first_->DrawLine(from, to, brush, width, style);
        second_->DrawLine(from, to, brush, width, style);
    }
    void DrawEllipse(const platform::EllipseF& e, platform::Brush* brush, float width,
                     platform::StrokeStyle* style) override {
        first_->DrawEllipse(e, brush, width, style);
        second_->DrawEllipse(e, brush, width, style);
    }
    void DrawRectangle(const platform::RectF& r, platform::Brush* brush, float width,
                       platform::StrokeStyle* style) override {
        first_->DrawRectangle(r, brush, width, style);
        second_->DrawRectangle(r, brush, width, style);
    }
    void DrawRoundedRectangle(const platform::RoundedRectF& r, platform::Brush* brush, float width,
                              platform::StrokeStyle* style) override {
        first_->DrawRoundedRectangle(r, brush, width, style);
        second_->DrawRoundedRectangle(r, brush, width, style);
    }
    void FillEllipse(const platform::EllipseF& e, platform::Brush* brush) override {
        first_->FillEllipse(e, brush);
        second_->FillEllipse(e, brush);
    }
    void DrawBitmap(platform::Bitmap* bitmap, const platform::RectF& destination, float opacity,
                    platform::BitmapInterpolation interpolation,
                    const platform::RectF& source) override {
        first_->DrawBitmap(bitmap, destination, opacity, interpolation, source);
        second_->DrawBitmap(bitmap, destination, opacity, interpolation, source);
    }
    void DrawString(const wchar_t* text, std::uint32_t length, platform::TextFormat* format,
                    const platform::RectF& layout, platform::Brush* brush) override {
        first_->DrawString(text, length, format, layout, brush);
        second_->DrawString(text, length, format, layout, brush);
    }
    // Always kOk, without asking either target, so no failure of theirs shows here.
    platform::HResult EndDraw() override { return platform::kOk; }
    platform::SizeU GetPixelSize() const override { return first_->GetPixelSize(); }

  private:
    // Neither target is owned; both must outlive the tee.
    platform::RenderTarget* first_;
    platform::RenderTarget* second_;
};
