// A render target that writes every operation of a frame as one text line of
// the frame trace, hashes the lines with FNV-1a as they are made, and keeps
// them only when the frame is to be dumped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render.h"
#include "tools/trace/format_number.h"

inline constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
inline constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

std::uint64_t hashBytes(std::uint64_t hash, const char* bytes, std::size_t count);

class TraceRecorder : public platform::RenderTarget {
  public:
    // Starts a frame: count and hash start again; keepLines decides whether the lines are kept.
    void beginFrame(bool keepLines);
    std::uint32_t opCount() const { return opCount_; }
    std::uint64_t hash() const { return hash_; }
    // The frame's op lines so far, each ending in '\n'; empty unless kept.
    const std::string& keptLines() const { return kept_; }

    // The sound bank's replay, written into the same stream as the drawing.
    void recordSound(std::wstring_view alias);

    void BeginDraw() override {}
    void Clear(const platform::ColorF& color) override;
    void DrawLine(platform::PointF from, platform::PointF to, platform::Brush* brush,
                  float strokeWidth, platform::StrokeStyle* strokeStyle) override;
    // The game draws no outlines; they have no line in the trace.
    void DrawEllipse(const platform::EllipseF&, platform::Brush*, float,
                     platform::StrokeStyle*) override {}
    void DrawRectangle(const platform::RectF&, platform::Brush*, float,
                       platform::StrokeStyle*) override {}
    void DrawRoundedRectangle(const platform::RoundedRectF&, platform::Brush*, float,
                              platform::StrokeStyle*) override {}
    void FillEllipse(const platform::EllipseF& ellipse, platform::Brush* brush) override;
    void DrawBitmap(platform::Bitmap* bitmap, const platform::RectF& destination, float opacity,
                    platform::BitmapInterpolation interpolation,
                    const platform::RectF& source) override;
    void DrawString(const wchar_t* text, std::uint32_t length, platform::TextFormat* format,
                    const platform::RectF& layout, platform::Brush* brush) override;
    platform::HResult EndDraw() override { return platform::kOk; }
    platform::SizeU GetPixelSize() const override { return {600, 720}; }

  private:
    // Counts and hashes one finished line (with its '\n'), and keeps it if asked.
    void addLine(const char* bytes, std::size_t size);
    // Ends the line at end with '\n' and adds it.
    void finishLine(char* begin, char* end);
    // Each writes a space and then its numbers.
    char* putNumber(char* out, float value);
    char* putRect(char* out, const platform::RectF& rect);
    char* putColor(char* out, const platform::ColorF& color);
    char* putLineEnds(char* out, platform::PointF from, platform::PointF to);

    std::uint32_t opCount_ = 0;
    std::uint64_t hash_ = kFnvOffsetBasis;
    bool keepLines_ = false;
    std::string kept_;
    std::string textLine_;
    char line_[512];

    // Numbers recur within a frame (points shared by neighbouring lines, colours,
    // sprite rectangles), and the three passes of a glow line share their end
    // points: formatted text is kept and reused.
    struct CachedNumber {
        std::uint32_t bits;
        std::uint32_t length = 0;  // 0: empty
        char text[kNumberRoom];
    };
    CachedNumber numberCache_[256];
    static constexpr int kFourNumbersRoom = 4 * (1 + kNumberRoom);
    platform::PointF lastEnds_[2] = {};
    char lastEndsText_[kFourNumbersRoom];
    int lastEndsLength_ = -1;
    struct CachedColor {
        platform::ColorF color;
        int length = -1;
        char text[kFourNumbersRoom];
    };
    CachedColor colorCache_[64];
};
