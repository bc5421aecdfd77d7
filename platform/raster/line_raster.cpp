#include "platform/raster/line_raster.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

// Squared distances from pixel centres to the segment: the pixels of the
// given columns, qy being their rows' centres relative to the segment's start.
template <int N>
RASTER_INLINE typename Lanes<N>::Floats measureLanes(typename Lanes<N>::Ints columns,
                                                     typename Lanes<N>::Floats qy,
                                                     const Segment& s) {
    using Floats = typename Lanes<N>::Floats;
    const Floats qx = (__builtin_convertvector(columns, Floats) + 0.5f) - s.ax;
    const Floats t = clampLanes((qx * s.dx + qy * s.dy) * s.invLengthSquared, 0.0f, 1.0f);
    const Floats ex = qx - t * s.dx;
    const Floats ey = qy - t * s.dy;
    return ex * ex + ey * ey;
}

template <typename Floats>
RASTER_INLINE Floats rootLanes(Floats squared) {
    Floats root;
    for (std::size_t j = 0; j < sizeof(Floats) / sizeof(float); ++j)
        root[j] = std::sqrt(squared[j]);
    return root;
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

// Channel c of N pixels, 0..255.
template <int N>
RASTER_INLINE typename Lanes<N>::Ints channelLanes(typename Lanes<N>::Bits pixels, int c) {
    return reinterpret_cast<typename Lanes<N>::Ints>((pixels >> (8 * c)) & 0xFFu);
}

// One channel of N pixels as the frame would store it after each pass: the
// rounded value, and as a float for the next pass's arithmetic. The float of
// the last pass is never used, so the compiler drops its conversion.
template <int N>
struct ChannelLanes {
    typename Lanes<N>::Ints stored;
    typename Lanes<N>::Floats value;

    RASTER_INLINE explicit ChannelLanes(typename Lanes<N>::Ints channel)
        : stored(channel), value(__builtin_convertvector(channel, typename Lanes<N>::Floats)) {}

    // A blended value clamped and rounded as the frame stores it (paint.h's
    // storedChannel). Paint with no negative channel cannot blend below zero
    // (every term is a product of numbers from zero up: coverage, the channel,
    // and the share 1 - alpha x coverage it keeps), so its blends skip that
    // clamp; nor can alpha blend above 255 by more than rounding, which the
    // rounding to the nearest integer absorbs, so alpha skips both.
    template <bool ClampLow, bool ClampHigh>
    RASTER_INLINE void store(typename Lanes<N>::Floats v) {
        using Floats = typename Lanes<N>::Floats;
        if constexpr (ClampLow) v = v < Floats{} ? Floats{} : v;
        if constexpr (ClampHigh) {
            const Floats high = Floats{} + 255.0f;
            v = high < v ? high : v;
        }
        stored = __builtin_convertvector(v + 0.5f, typename Lanes<N>::Ints);
        value = __builtin_convertvector(stored, Floats);
    }

    // The rounded channel in its place in the pixels.
    RASTER_INLINE typename Lanes<N>::Bits bits(int c) const {
        return reinterpret_cast<typename Lanes<N>::Bits>(stored) << (8 * c);
    }
};

// What every pixel of one stroke needs of its passes, held apart from the
// frame so that stores to it do not make the loops load them again.
template <int Passes>
struct StrokePasses {
    float reach[Passes];  // half width + the one-pixel ramp
    Paint paint[Passes];
    // A hair above the reaches' squares: pixels whose squared distances are
    // all at or past one are all at or past its reach, so the pass leaves
    // them as they are. Tested before the square roots are taken.
    float reachSquared[Passes];
    float outerReachSquared;
};

// Above the exact square of `reach`, whatever the rounding of the product:
// the float after the rounded square (which is never negative).
RASTER_INLINE float squareAbove(float reach) {
    const float square = reach * reach;
    if (!(square < std::numeric_limits<float>::infinity())) return square;  // infinite or NaN
    std::uint32_t bits;
    std::memcpy(&bits, &square, sizeof bits);
    ++bits;
    float above;
    std::memcpy(&above, &bits, sizeof above);
    return above;
}

// Every pass that reaches any of the pixels, in stroke order. The channels
// stay in registers from pass to pass, each pass rounded to what the frame
// would store (blendPaint's arithmetic lane by lane), so the pixels are
// those of drawing the passes one by one.
template <int N, int Passes, bool NegativePaint>
RASTER_INLINE typename Lanes<N>::Bits blendLanes(typename Lanes<N>::Bits pixels,
                                                 typename Lanes<N>::Floats distance,
                                                 float nearestSquared,
                                                 const StrokePasses<Passes>& passes) {
    using Floats = typename Lanes<N>::Floats;
    ChannelLanes<N> blue(channelLanes<N>(pixels, 0)), green(channelLanes<N>(pixels, 1)),
        red(channelLanes<N>(pixels, 2)), alpha(channelLanes<N>(pixels, 3));
    for (int k = 0; k < Passes; ++k) {
        if (!(nearestSquared < passes.reachSquared[k])) continue;
        const Paint& paint = passes.paint[k];
        const Floats coverage = clampLanes(passes.reach[k] - distance, 0.0f, 1.0f);
        const Floats keep = 1.0f - paint.alpha * coverage;
        blue.template store<NegativePaint, true>(paint.blue * coverage + blue.value * keep);
        green.template store<NegativePaint, true>(paint.green * coverage + green.value * keep);
        red.template store<NegativePaint, true>(paint.red * coverage + red.value * keep);
        alpha.template store<false, false>(paint.alpha255 * coverage + alpha.value * keep);
    }
    return alpha.bits(3) | red.bits(2) | green.bits(1) | blue.bits(0);
}

// Pixels x .. x + N - 1 of a row, at `at`.
template <int N, int Passes, bool NegativePaint>
RASTER_INLINE void paintPixels(std::uint32_t* at, int x, float qy, const Segment& s,
                               const StrokePasses<Passes>& passes) {
    using L = Lanes<N>;
    const typename L::Floats squared =
        measureLanes<N>(x + L::offsets(), typename L::Floats{} + qy, s);
    const float nearestSquared = nearestLane(squared);
    if (!(nearestSquared < passes.outerReachSquared)) return;
    typename L::Bits pixels;
    std::memcpy(&pixels, at, sizeof pixels);
    pixels =
        blendLanes<N, Passes, NegativePaint>(pixels, rootLanes(squared), nearestSquared, passes);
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
    const L::Floats squared = measureLanes<kVectorStep>(columns, qy, s);
    const float nearestSquared = nearestLane(squared);
    if (!(nearestSquared < passes.outerReachSquared)) return;
    // The rows' halves are joined in registers: two narrow stores to memory
    // read back as one wide vector would stall the load.
    using Half = Lanes<kHalfStep>::Bits;
    Half top, bottom;
    std::memcpy(&top, upper, sizeof top);
    std::memcpy(&bottom, lower, sizeof bottom);
    const L::Bits pixels = blendLanes<kVectorStep, Passes, NegativePaint>(
        __builtin_shufflevector(top, bottom, 0, 1, 2, 3, 4, 5, 6, 7), rootLanes(squared),
        nearestSquared, passes);
    top = __builtin_shufflevector(pixels, pixels, 0, 1, 2, 3);
    bottom = __builtin_shufflevector(pixels, pixels, 4, 5, 6, 7);
    std::memcpy(upper, &top, sizeof top);
    std::memcpy(lower, &bottom, sizeof bottom);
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

// Two rows at a time, four columns of each in a vector step: the shape of a
// dot and of a steep stroke, whose rows are about as wide as two half steps
// and shift by less than a pixel from one row to the next. pairSpan(y, span)
// gives columns that hold every pixel the stroke reaches in rows y and y + 1.
template <int Passes, bool NegativePaint, typename PairSpan>
RASTER_INLINE void paintRowPairs(PixelImage& frame, RowBand rows, const Segment& s,
                                 const StrokePasses<Passes>& passes, PairSpan pairSpan) {
    int y = rows.top;
    for (; y + 1 < rows.bottom; y += 2) {
        ColumnSpan span;
        if (!pairSpan(y, span)) continue;
        span = widenToVectors(span, frame, kHalfStep);
        if ((span.end - span.begin) % kHalfStep != 0) {
            // A frame too narrow for the widened span.
            paintRow<Passes, NegativePaint>(frame, y, span, s, passes);
            paintRow<Passes, NegativePaint>(frame, y + 1, span, s, passes);
            continue;
        }
        std::uint32_t* top = frameRow(frame, y);
        std::uint32_t* bottom = top + frame.width;
        const float qyUpper = (static_cast<float>(y) + 0.5f) - s.ay;
        const float qyLower = (static_cast<float>(y + 1) + 0.5f) - s.ay;
        for (int x = span.begin; x < span.end; x += kHalfStep)
            paintPixelPair<Passes, NegativePaint>(top + x, bottom + x, x, qyUpper, qyLower, s,
                                                  passes);
    }
    // The last row of an odd count (or of a thread's band) alone.
    ColumnSpan span;
    if (y < rows.bottom && pairSpan(y, span))
        paintRow<Passes, NegativePaint>(frame, y, span, s, passes);
}

// The columns of a steep stroke that rows y and y + 1 may reach, with no
// square root or division: the capsule lies in the band along its segment,
// whose rows are a fixed width about a centre that moves by the slope each
// row, and in the discs about the stretch of the segment within the radius
// of the two rows; the span is the overlap of the two extents. Away from
// the caps that is the band's extent alone.
struct SteepSpans {
    float ax, ay, dx;
    float slope;      // x per unit of y along the segment
    float inverseDy;  // segment fraction per unit of y
    float bandHalfWidth;
    float radius;

    RASTER_INLINE SteepSpans(const Segment& s, float reach)
        : ax(s.ax),
          ay(s.ay),
          dx(s.dx),
          slope(s.dx / s.dy),
          inverseDy(1.0f / s.dy),
          // A sixty-fourth of a pixel of slack keeps pixels at the rounded
          // edges in the span.
          bandHalfWidth(reach * s.length / std::fabs(s.dy) + kSlack),
          radius(reach + kSlack) {}

    RASTER_INLINE ColumnSpan operator()(const PixelImage& frame, int y) const {
        const float qy = (static_cast<float>(y) + 0.5f) - ay;
        const float centreUpper = ax + qy * slope, centreLower = centreUpper + slope;
        const float tA = std::clamp((qy - radius) * inverseDy, 0.0f, 1.0f);
        const float tB = std::clamp((qy + 1.0f + radius) * inverseDy, 0.0f, 1.0f);
        const float xA = ax + tA * dx, xB = ax + tB * dx;
        const float left =
            std::max(std::min(centreUpper, centreLower) - bandHalfWidth, std::min(xA, xB) - radius);
        const float right =
            std::min(std::max(centreUpper, centreLower) + bandHalfWidth, std::max(xA, xB) + radius);
        return columnsBetween(frame, left, right);
    }

    static constexpr float kSlack = 1.0f / 64.0f;
};

template <int Passes, bool NegativePaint>
RASTER_INLINE void paintRows(PixelImage& frame, RowBand band, const LineShape& line) {
    const Segment s = makeSegment(line.from, line.to);
    StrokePasses<Passes> passes;
    float outerReach = 0.0f;
    for (int k = 0; k < Passes; ++k) {
        passes.reach[k] = line.halfWidth[k] + 0.5f;
        passes.paint[k] = line.paint[k];
        outerReach = std::max(outerReach, passes.reach[k]);
        passes.reachSquared[k] = squareAbove(passes.reach[k]);
    }
    passes.outerReachSquared = squareAbove(outerReach);
    if (!(outerReach > 0.0f)) return;
    // A short stroke (a glow dot) and a steep one are drawn two rows at a
    // time: a dot's rows take the columns of a disc that holds it, a steep
    // stroke's the spans of SteepSpans. A
    // shallow stroke is drawn row by row: the bounding box's columns when it
    // runs only a little across, else the exact extent of every row.
    const RowBand rows = rowsBetween(band, std::min(s.ay, s.ay + s.dy) - outerReach,
                                     std::max(s.ay, s.ay + s.dy) + outerReach);
    if (s.length <= outerReach) {
        // Every pair of rows takes the columns of a disc that holds the dot:
        // the few blocks past its round edge are measured and left as they
        // are, which costs less than a row extent for every pair.
        const float discRadius = outerReach + 0.5f * s.length;
        const float mx = s.ax + 0.5f * s.dx;
        const ColumnSpan box = columnsBetween(frame, mx - discRadius, mx + discRadius);
        paintRowPairs<Passes, NegativePaint>(frame, rows, s, passes, [&](int, ColumnSpan& span) {
            span = box;
            return true;
        });
        return;
    }
    if (std::fabs(s.dx) <= std::fabs(s.dy)) {
        const SteepSpans steepSpans(s, outerReach);
        paintRowPairs<Passes, NegativePaint>(frame, rows, s, passes, [&](int y, ColumnSpan& span) {
            span = steepSpans(frame, y);
            return span.begin < span.end;
        });
        return;
    }
    const bool boxRows = std::fabs(s.dx) <= 2.0f * outerReach;
    const ColumnSpan box = columnsBetween(frame, std::min(s.ax, s.ax + s.dx) - outerReach,
                                          std::max(s.ax, s.ax + s.dx) + outerReach);
    for (int y = rows.top; y < rows.bottom; ++y) {
        ColumnSpan span = box;
        float left, right;
        if (!boxRows) {
            if (!capsuleRowInterval(s, static_cast<float>(y) + 0.5f, outerReach, left, right))
                continue;
            span = columnsBetween(frame, left, right);
        }
        paintRow<Passes, NegativePaint>(frame, y, span, s, passes);
    }
}

// The stroke's loops for its paint: see ChannelLanes::store.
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
