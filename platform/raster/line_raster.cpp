#include "platform/raster/line_raster.h"

#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Farther than any distance a drawable line has (this file assumes finite numbers).
constexpr float kFar = 1e30f;

struct Segment {
    float ax, ay, dx, dy;
    float length;
    float invLengthSquared;  // 0 for a zero-length segment: every point measures to `from`
};

RASTER_INLINE Segment makeSegment(PointF from, PointF to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Shorter than a millionth of a pixel counts as a point, which keeps the
    // reciprocal finite.
    const float lengthSquared = dx * dx + dy * dy;
    if (!(lengthSquared > 1e-12f)) return {from.x, from.y, dx, dy, 0.0f, 0.0f};
    return {from.x, from.y, dx, dy, std::sqrt(lengthSquared), 1.0f / lengthSquared};
}

// The x interval on the horizontal line y = cy within `radius` of the segment:
// the union of the two end discs and the band along the segment. Returns false
// when the line misses the capsule.
RASTER_INLINE bool capsuleRowInterval(const Segment& s, float cy, float radius, float& left,
                                      float& right) {
    left = kFar;
    right = -kFar;
    auto addDisc = [&](float x, float y) {
        const float h2 = radius * radius - (cy - y) * (cy - y);
        if (h2 < 0.0f) return;
        const float h = std::sqrt(h2);
        left = std::min(left, x - h);
        right = std::max(right, x + h);
    };
    addDisc(s.ax, s.ay);
    addDisc(s.ax + s.dx, s.ay + s.dy);
    if (s.length > 0.0f) {
        // Unit direction u and normal n; a point p is in the band when
        // |(p - a).n| <= radius and 0 <= (p - a).u <= length.
        const float ux = s.dx / s.length, uy = s.dy / s.length;
        const float nx = -uy, ny = ux;
        const float qy = cy - s.ay;
        float lo = -kFar, hi = kFar;
        auto clip = [&](float slope, float offset, float min, float max) {
            // Keeps x with min <= slope * x + offset <= max.
            if (std::fabs(slope) < 1e-6f) {
                if (offset < min || offset > max) lo = kFar;
                return;
            }
            float a = (min - offset) / slope, b = (max - offset) / slope;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        clip(nx, qy * ny, -radius, radius);
        clip(ux, qy * uy, 0.0f, s.length);
        if (lo <= hi) {
            left = std::min(left, s.ax + lo);
            right = std::max(right, s.ax + hi);
        }
    }
    return left <= right;
}

// The x interval on the horizontal line y = cy within `radius` of (x, y).
RASTER_INLINE bool discRowInterval(float x, float y, float radius, float cy, float& left,
                                   float& right) {
    const float h2 = radius * radius - (cy - y) * (cy - y);
    if (h2 < 0.0f) return false;
    const float h = std::sqrt(h2);
    left = x - h;
    right = x + h;
    return true;
}

// The narrower step that ends a span.
constexpr int kHalfStep = kVectorStep / 2;

// N pixels side by side: their distances, coverages and channels.
template <int N>
struct Lanes;
template <>
struct Lanes<kVectorStep> {
    using Floats = float __attribute__((vector_size(32)));
    using Ints = std::int32_t __attribute__((vector_size(32)));
    using Bits = std::uint32_t __attribute__((vector_size(32)));
    static Ints offsets() { return Ints{0, 1, 2, 3, 4, 5, 6, 7}; }
};
template <>
struct Lanes<kHalfStep> {
    using Floats = float __attribute__((vector_size(16)));
    using Ints = std::int32_t __attribute__((vector_size(16)));
    using Bits = std::uint32_t __attribute__((vector_size(16)));
    static Ints offsets() { return Ints{0, 1, 2, 3}; }
};

// std::max and std::min lane by lane, with the same answers.
template <typename Floats>
RASTER_INLINE Floats clampLanes(Floats v, float lo, float hi) {
    const Floats low = Floats{} + lo, high = Floats{} + hi;
    v = v < low ? low : v;
    return high < v ? high : v;
}

// Distances from the centres of pixels x .. x + N - 1 of a row to the
// segment, qy being the row's centre relative to the segment's start.
template <int N>
RASTER_INLINE typename Lanes<N>::Floats measurePixels(int x, float qy, const Segment& s) {
    using Floats = typename Lanes<N>::Floats;
    using Ints = typename Lanes<N>::Ints;
    const Ints columns = x + Lanes<N>::offsets();
    const Floats qx = (__builtin_convertvector(columns, Floats) + 0.5f) - s.ax;
    const Floats t = clampLanes((qx * s.dx + qy * s.dy) * s.invLengthSquared, 0.0f, 1.0f);
    const Floats ex = qx - t * s.dx;
    const Floats ey = qy - t * s.dy;
    const Floats squared = ex * ex + ey * ey;
    Floats distance;
    for (int j = 0; j < N; ++j) distance[j] = std::sqrt(squared[j]);
    return distance;
}

// The smallest lane, by halving folds.
RASTER_INLINE float nearestLane(Lanes<kVectorStep>::Floats v) {
    using Floats = Lanes<kVectorStep>::Floats;
    auto fold = [](Floats a, Floats b) { return b < a ? b : a; };
    v = fold(v, __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3));
    v = fold(v, __builtin_shufflevector(v, v, 2, 3, 0, 1, 2, 3, 0, 1));
    v = fold(v, __builtin_shufflevector(v, v, 1, 0, 3, 2, 1, 0, 3, 2));
    return v[0];
}
RASTER_INLINE float nearestLane(Lanes<kHalfStep>::Floats v) {
    using Floats = Lanes<kHalfStep>::Floats;
    auto fold = [](Floats a, Floats b) { return b < a ? b : a; };
    v = fold(v, __builtin_shufflevector(v, v, 2, 3, 0, 1));
    v = fold(v, __builtin_shufflevector(v, v, 1, 0, 3, 2));
    return v[0];
}

// Channel c of N pixels as floats 0..255.
template <int N>
RASTER_INLINE typename Lanes<N>::Floats channelLanes(typename Lanes<N>::Bits pixels, int c) {
    using Ints = typename Lanes<N>::Ints;
    const Ints channel = reinterpret_cast<Ints>((pixels >> (8 * c)) & 0xFFu);
    return __builtin_convertvector(channel, typename Lanes<N>::Floats);
}

// A blended channel clamped and rounded as the frame stores it (paint.h's
// storedChannel), lane by lane, kept as a float for the next pass.
template <int N>
RASTER_INLINE typename Lanes<N>::Floats storedLanes(typename Lanes<N>::Floats v) {
    using Ints = typename Lanes<N>::Ints;
    return __builtin_convertvector(
        __builtin_convertvector(clampLanes(v, 0.0f, 255.0f) + 0.5f, Ints),
        typename Lanes<N>::Floats);
}

// A rounded channel in its place in the pixels.
template <int N>
RASTER_INLINE typename Lanes<N>::Bits storedBitsLanes(typename Lanes<N>::Floats stored, int c) {
    using Ints = typename Lanes<N>::Ints;
    using Bits = typename Lanes<N>::Bits;
    return reinterpret_cast<Bits>(__builtin_convertvector(stored, Ints)) << (8 * c);
}

// What every pixel of one stroke needs of its passes, held apart from the
// frame so that stores to it do not make the loops load them again.
template <int Passes>
struct StrokePasses {
    float reach[Passes];  // half width + the one-pixel ramp
    Paint paint[Passes];
    float outerReach;
};

// Pixels x .. x + N - 1 of a row, at `at`, every pass that reaches any of
// them in stroke order. The channels stay in registers from pass to pass,
// each pass rounded to what the frame would store (blendPaint's arithmetic
// lane by lane), so the pixels are those of drawing the passes one by one.
template <int N, int Passes>
RASTER_INLINE void paintPixels(std::uint32_t* at, int x, float qy, const Segment& s,
                               const StrokePasses<Passes>& passes) {
    using L = Lanes<N>;
    const typename L::Floats distance = measurePixels<N>(x, qy, s);
    const float nearest = nearestLane(distance);
    if (!(nearest < passes.outerReach)) return;
    typename L::Bits pixels;
    std::memcpy(&pixels, at, sizeof pixels);
    typename L::Floats blue = channelLanes<N>(pixels, 0), green = channelLanes<N>(pixels, 1),
                       red = channelLanes<N>(pixels, 2), alpha = channelLanes<N>(pixels, 3);
    for (int k = 0; k < Passes; ++k) {
        if (!(nearest < passes.reach[k])) continue;
        const Paint& paint = passes.paint[k];
        const typename L::Floats coverage = clampLanes(passes.reach[k] - distance, 0.0f, 1.0f);
        const typename L::Floats keep = 1.0f - paint.alpha * coverage;
        blue = storedLanes<N>(paint.blue * coverage + blue * keep);
        green = storedLanes<N>(paint.green * coverage + green * keep);
        red = storedLanes<N>(paint.red * coverage + red * keep);
        alpha = storedLanes<N>(paint.alpha255 * coverage + alpha * keep);
    }
    pixels = storedBitsLanes<N>(alpha, 3) | storedBitsLanes<N>(red, 2) |
             storedBitsLanes<N>(green, 1) | storedBitsLanes<N>(blue, 0);
    std::memcpy(at, &pixels, sizeof pixels);
}

template <int Passes>
RASTER_INLINE void paintStroke(PixelImage& frame, RowBand band, const LineShape& line) {
    const Segment s = makeSegment(line.from, line.to);
    StrokePasses<Passes> passes;
    passes.outerReach = 0.0f;
    for (int k = 0; k < Passes; ++k) {
        passes.reach[k] = line.halfWidth[k] + 0.5f;
        passes.paint[k] = line.paint[k];
        passes.outerReach = std::max(passes.outerReach, passes.reach[k]);
    }
    const float outerReach = passes.outerReach;
    if (!(outerReach > 0.0f)) return;
    // Rows of a short stroke (a glow dot) take the span of a disc that holds
    // it, one square root a row; a stroke that runs far across takes the
    // exact extent of every row; the rest take the bounding box's columns.
    const float discRadius = outerReach + 0.5f * s.length;
    const bool discRows = s.length <= outerReach;
    const bool boxRows = !discRows && std::fabs(s.dx) <= 2.0f * outerReach;
    const float mx = s.ax + 0.5f * s.dx, my = s.ay + 0.5f * s.dy;
    const ColumnSpan box = columnsBetween(frame, std::min(s.ax, s.ax + s.dx) - outerReach,
                                          std::max(s.ax, s.ax + s.dx) + outerReach);
    const RowBand rows = rowsBetween(band, std::min(s.ay, s.ay + s.dy) - outerReach,
                                     std::max(s.ay, s.ay + s.dy) + outerReach);
    for (int y = rows.top; y < rows.bottom; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        ColumnSpan span = box;
        if (!boxRows) {
            float left, right;
            if (discRows ? !discRowInterval(mx, my, discRadius, cy, left, right)
                         : !capsuleRowInterval(s, cy, outerReach, left, right))
                continue;
            span = columnsBetween(frame, left, right);
        }
        // Zero coverage leaves a pixel as it is, so spans may be widened to
        // whole half vector steps, the last one taken alone.
        span = widenToVectors(span, frame, kHalfStep);
        std::uint32_t* row = frameRow(frame, y);
        const float qy = cy - s.ay;
        int x = span.begin;
        for (; x + kVectorStep <= span.end; x += kVectorStep)
            paintPixels<kVectorStep>(row + x, x, qy, s, passes);
        if (x + kHalfStep <= span.end) {
            paintPixels<kHalfStep>(row + x, x, qy, s, passes);
            x += kHalfStep;
        }
        // A frame too narrow for the widened span: the last few pixels
        // through a copy.
        if (x < span.end) {
            std::uint32_t rest[kHalfStep] = {};
            const std::size_t bytes = static_cast<std::size_t>(span.end - x) * sizeof rest[0];
            std::memcpy(rest, row + x, bytes);
            paintPixels<kHalfStep>(rest, x, qy, s, passes);
            std::memcpy(row + x, rest, bytes);
        }
    }
}

}  // namespace

// Each pass count has its own loops, the passes unrolled.
RASTER_KERNEL void rasterLine(PixelImage& frame, RowBand band, const LineShape& line) {
    static_assert(kMaxLinePasses == 3);
    switch (line.passCount) {
        case 1:
            return paintStroke<1>(frame, band, line);
        case 2:
            return paintStroke<2>(frame, band, line);
        case 3:
            return paintStroke<3>(frame, band, line);
        default:
            return;
    }
}

}  // namespace platform
