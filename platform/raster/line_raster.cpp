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

// Distances from pixel centres to the segment: the pixels of the given
// columns, qy being their rows' centres relative to the segment's start.
template <int N>
RASTER_INLINE typename Lanes<N>::Floats measureLanes(typename Lanes<N>::Ints columns,
                                                     typename Lanes<N>::Floats qy,
                                                     const Segment& s) {
    using Floats = typename Lanes<N>::Floats;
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
// storedChannel), lane by lane, kept as a float for the next pass. Paint with
// no negative channel cannot blend below zero (every term is a product of
// numbers from zero up: coverage, the channel, and the share 1 - alpha x
// coverage it keeps), so its blends skip that clamp.
template <int N, bool NegativePaint>
RASTER_INLINE typename Lanes<N>::Floats storedLanes(typename Lanes<N>::Floats v) {
    using Floats = typename Lanes<N>::Floats;
    using Ints = typename Lanes<N>::Ints;
    const Floats high = Floats{} + 255.0f;
    const Floats clamped = NegativePaint ? clampLanes(v, 0.0f, 255.0f) : (high < v ? high : v);
    return __builtin_convertvector(__builtin_convertvector(clamped + 0.5f, Ints), Floats);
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

// Every pass that reaches any of the pixels, in stroke order. The channels
// stay in registers from pass to pass, each pass rounded to what the frame
// would store (blendPaint's arithmetic lane by lane), so the pixels are
// those of drawing the passes one by one.
template <int N, int Passes, bool NegativePaint>
RASTER_INLINE typename Lanes<N>::Bits blendLanes(typename Lanes<N>::Bits pixels,
                                                 typename Lanes<N>::Floats distance, float nearest,
                                                 const StrokePasses<Passes>& passes) {
    using L = Lanes<N>;
    typename L::Floats blue = channelLanes<N>(pixels, 0), green = channelLanes<N>(pixels, 1),
                       red = channelLanes<N>(pixels, 2), alpha = channelLanes<N>(pixels, 3);
    for (int k = 0; k < Passes; ++k) {
        if (!(nearest < passes.reach[k])) continue;
        const Paint& paint = passes.paint[k];
        const typename L::Floats coverage = clampLanes(passes.reach[k] - distance, 0.0f, 1.0f);
        const typename L::Floats keep = 1.0f - paint.alpha * coverage;
        blue = storedLanes<N, NegativePaint>(paint.blue * coverage + blue * keep);
        green = storedLanes<N, NegativePaint>(paint.green * coverage + green * keep);
        red = storedLanes<N, NegativePaint>(paint.red * coverage + red * keep);
        alpha = storedLanes<N, NegativePaint>(paint.alpha255 * coverage + alpha * keep);
    }
    return storedBitsLanes<N>(alpha, 3) | storedBitsLanes<N>(red, 2) |
           storedBitsLanes<N>(green, 1) | storedBitsLanes<N>(blue, 0);
}

// Pixels x .. x + N - 1 of a row, at `at`.
template <int N, int Passes, bool NegativePaint>
RASTER_INLINE void paintPixels(std::uint32_t* at, int x, float qy, const Segment& s,
                               const StrokePasses<Passes>& passes) {
    using L = Lanes<N>;
    const typename L::Floats distance =
        measureLanes<N>(x + L::offsets(), typename L::Floats{} + qy, s);
    const float nearest = nearestLane(distance);
    if (!(nearest < passes.outerReach)) return;
    typename L::Bits pixels;
    std::memcpy(&pixels, at, sizeof pixels);
    pixels = blendLanes<N, Passes, NegativePaint>(pixels, distance, nearest, passes);
    std::memcpy(at, &pixels, sizeof pixels);
}

// Pixels x .. x + 3 of two rows, at `upper` and `lower`, in one vector step.
template <int Passes, bool NegativePaint>
RASTER_INLINE void paintPixelPair(std::uint32_t* upper, std::uint32_t* lower, int x, float qyUpper,
                                  float qyLower, const Segment& s,
                                  const StrokePasses<Passes>& passes) {
    using L = Lanes<kVectorStep>;
    const L::Ints columns = x + L::Ints{0, 1, 2, 3, 0, 1, 2, 3};
    const L::Floats qy = {qyUpper, qyUpper, qyUpper, qyUpper, qyLower, qyLower, qyLower, qyLower};
    const L::Floats distance = measureLanes<kVectorStep>(columns, qy, s);
    const float nearest = nearestLane(distance);
    if (!(nearest < passes.outerReach)) return;
    constexpr std::size_t kHalf = kHalfStep * sizeof(std::uint32_t);
    L::Bits pixels;
    std::memcpy(&pixels, upper, kHalf);
    std::memcpy(reinterpret_cast<char*>(&pixels) + kHalf, lower, kHalf);
    pixels = blendLanes<kVectorStep, Passes, NegativePaint>(pixels, distance, nearest, passes);
    std::memcpy(upper, &pixels, kHalf);
    std::memcpy(lower, reinterpret_cast<const char*>(&pixels) + kHalf, kHalf);
}

// The pixels of one row's span. Zero coverage leaves a pixel as it is, so
// the span may be widened to whole half vector steps, the last one taken
// alone.
template <int Passes, bool NegativePaint>
RASTER_INLINE void paintRow(PixelImage& frame, int y, ColumnSpan span, const Segment& s,
                            const StrokePasses<Passes>& passes) {
    span = widenToVectors(span, frame, kHalfStep);
    std::uint32_t* row = frameRow(frame, y);
    const float qy = (static_cast<float>(y) + 0.5f) - s.ay;
    int x = span.begin;
    for (; x + kVectorStep <= span.end; x += kVectorStep)
        paintPixels<kVectorStep, Passes, NegativePaint>(row + x, x, qy, s, passes);
    if (x + kHalfStep <= span.end) {
        paintPixels<kHalfStep, Passes, NegativePaint>(row + x, x, qy, s, passes);
        x += kHalfStep;
    }
    // A frame too narrow for the widened span: the last few pixels through a
    // copy.
    if (x < span.end) {
        std::uint32_t rest[kHalfStep] = {};
        const std::size_t bytes = static_cast<std::size_t>(span.end - x) * sizeof rest[0];
        std::memcpy(rest, row + x, bytes);
        paintPixels<kHalfStep, Passes, NegativePaint>(rest, x, qy, s, passes);
        std::memcpy(row + x, rest, bytes);
    }
}

template <int Passes, bool NegativePaint>
RASTER_INLINE void paintRows(PixelImage& frame, RowBand band, const LineShape& line) {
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
    if (discRows) {
        // Two rows at a time, four columns of each in a vector step: a dot's
        // rows are about twelve pixels wide, a step and a half.
        auto discSpan = [&](int y, ColumnSpan& span) {
            float left, right;
            if (y >= rows.bottom ||
                !discRowInterval(mx, my, discRadius, static_cast<float>(y) + 0.5f, left, right))
                return false;
            span = columnsBetween(frame, left, right);
            return true;
        };
        for (int y = rows.top; y < rows.bottom; y += 2) {
            ColumnSpan upper{}, lower{};
            const bool hasUpper = discSpan(y, upper), hasLower = discSpan(y + 1, lower);
            if (hasUpper && hasLower) {
                const ColumnSpan both = widenToVectors(
                    {std::min(upper.begin, lower.begin), std::max(upper.end, lower.end)}, frame,
                    kHalfStep);
                if ((both.end - both.begin) % kHalfStep == 0) {
                    std::uint32_t* top = frameRow(frame, y);
                    std::uint32_t* bottom = frameRow(frame, y + 1);
                    const float qyUpper = (static_cast<float>(y) + 0.5f) - s.ay;
                    const float qyLower = (static_cast<float>(y + 1) + 0.5f) - s.ay;
                    for (int x = both.begin; x < both.end; x += kHalfStep)
                        paintPixelPair<Passes, NegativePaint>(top + x, bottom + x, x, qyUpper,
                                                              qyLower, s, passes);
                    continue;
                }
            }
            if (hasUpper) paintRow<Passes, NegativePaint>(frame, y, upper, s, passes);
            if (hasLower) paintRow<Passes, NegativePaint>(frame, y + 1, lower, s, passes);
        }
        return;
    }
    for (int y = rows.top; y < rows.bottom; ++y) {
        ColumnSpan span = box;
        if (!boxRows) {
            float left, right;
            if (!capsuleRowInterval(s, static_cast<float>(y) + 0.5f, outerReach, left, right))
                continue;
            span = columnsBetween(frame, left, right);
        }
        paintRow<Passes, NegativePaint>(frame, y, span, s, passes);
    }
}

// The stroke's loops for its paint: see storedLanes.
template <int Passes>
RASTER_INLINE void paintStroke(PixelImage& frame, RowBand band, const LineShape& line) {
    bool negative = false;
    for (int k = 0; k < Passes; ++k) {
        const Paint& p = line.paint[k];
        negative = negative || p.red < 0.0f || p.green < 0.0f || p.blue < 0.0f;
    }
    if (negative) return paintRows<Passes, true>(frame, band, line);
    paintRows<Passes, false>(frame, band, line);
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
