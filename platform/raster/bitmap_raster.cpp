#include "platform/raster/bitmap_raster.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/raster/kernel_dispatch.h"

namespace platform {

// Weights are 8-bit fixed point (256 = 1). A pixel's source is its four texels
// weighted by the bilinear weights times its share (opacity x area coverage),
// the four weights summing to the share, so every channel stays within 16 bits.
// Scaled draws mix the two source rows first and then neighbouring texels.
// Each destination row is made in two stages: the premultiplied source of its
// pixels goes into a scratch row, which is then blended over the frame row
// (opaque stretches go straight into the frame).

namespace {

// The four texel weights of a sample (upper left, upper right, lower left,
// lower right) for horizontal and vertical weights wx, wy and share f, all
// 0..256; they sum to f exactly, the rounding remainder going to the largest.
struct Weights {
    std::uint16_t w[4];
};

// What a draw knows about its columns, and the rows it makes.
struct RowScratch {
    std::vector<std::int32_t> texel;    // left texel of each column
    std::vector<std::uint16_t> weight;  // share of the right texel, 0..256
    std::vector<float> share;           // opacity x horizontal area coverage
    std::vector<std::int32_t> left;     // texels, clamped: scaled draws into `mixed`,
    std::vector<std::int32_t> right;    // unit scale into the picture's rows
    std::vector<Weights> full;      // scaled: weights of a fully covered row; unit: edge weights
    Weights inner{};                // unit scale: the weights of the inner columns
    bool edgeWeightsValid = false;  // unit scale: `full` and `inner` hold the weights for
    std::uint32_t edgeWy = 0;       // this vertical weight
    float edgeRowShare = 0;         // and this row share
    std::vector<std::uint32_t> source;  // the row's premultiplied source pixels
    std::vector<std::uint32_t> mixed;   // scaled draws: the source rows mixed vertically
    // Unit scale: what the whole blocks of the last two source rows hold, so
    // that a row shared by two frame rows is looked at once.
    struct RowKinds {
        const std::uint32_t* row = nullptr;
        std::vector<std::uint8_t> kinds;  // per block: kTransparentRow | kOpaqueRow, or 0
    } rowKinds[2];
    int lastKinds = 0;                     // the slot filled last
    std::vector<std::uint8_t> blockKinds;  // what both rows of the frame row's blocks hold
};

// Per thread, grown once and reused: nothing is allocated while frames are drawn.
thread_local RowScratch scratch;

// Pixels blended in one vector step of the short-row loops.
constexpr int kStep = 8;

int roundUpToStep(int n) {
    return (n + kStep - 1) / kStep * kStep;
}

// True when `padded` pixels from frame column x, sampled from the picture's
// texels from `texel` on, have room for whole vector steps in both: the frame
// row goes on that far, and the picture holds the texel after the last.
RASTER_INLINE bool roomForSteps(int x, int padded, int frameWidth, std::size_t texel,
                                const PixelImage& image) {
    return x + padded <= frameWidth && texel + padded < image.pixels.size();
}

// Inner pixels at unit scale go in blocks. A block whose texels are all zero
// (fully transparent) is skipped, and a fully opaque one drawn at full share
// is written without blending: both leave the frame exactly as blending would.
constexpr int kBlock = 32;

// Eight pixels' bytes, and their channels widened to 16 bits in two halves.
// The halves interleave the way 256-bit vectors unpack (pixels 0-1 and 4-5 in
// the low half, 2-3 and 6-7 in the high), which packing undoes; a pixel's four
// channels always stay together.
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));
constexpr int kVectorPixels = 8;
using Texels = std::uint32_t __attribute__((vector_size(32)));
constexpr int kTexelLanes = sizeof(Texels) / sizeof(std::uint32_t);

RASTER_INLINE Bytes32 loadPixels(const std::uint32_t* p) {
    Bytes32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
RASTER_INLINE void storePixels(std::uint32_t* p, Bytes32 v) {
    std::memcpy(p, &v, sizeof v);
}
RASTER_INLINE Words16 lowHalf(Bytes32 v) {
    return reinterpret_cast<Words16>(__builtin_shufflevector(
        v, Bytes32{}, 0, 32, 1, 33, 2, 34, 3, 35, 4, 36, 5, 37, 6, 38, 7, 39, 16, 48, 17, 49, 18,
        50, 19, 51, 20, 52, 21, 53, 22, 54, 23, 55));
}
RASTER_INLINE Words16 highHalf(Bytes32 v) {
    return reinterpret_cast<Words16>(__builtin_shufflevector(
        v, Bytes32{}, 8, 40, 9, 41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15, 47, 24, 56, 25, 57,
        26, 58, 27, 59, 28, 60, 29, 61, 30, 62, 31, 63));
}
// The low byte of every channel of both halves, back in pixel order.
RASTER_INLINE Bytes32 pack(Words16 low, Words16 high) {
    return __builtin_shufflevector(reinterpret_cast<Bytes32>(low), reinterpret_cast<Bytes32>(high),
                                   0, 2, 4, 6, 8, 10, 12, 14, 32, 34, 36, 38, 40, 42, 44, 46, 16,
                                   18, 20, 22, 24, 26, 28, 30, 48, 50, 52, 54, 56, 58, 60, 62);
}

struct Sample {
    int texel;  // texel left of (or above) the sample point
    std::uint32_t weight;
};

RASTER_INLINE Sample splitSample(float position, bool nearest) {
    // Far outside any image, kept in range so the texel converts to int safely.
    position = std::max(std::min(position, 1e7f), -1e7f);
    const float texel = std::floor(position);
    const float fraction = position - texel;
    const std::uint32_t weight = nearest ? (fraction >= 0.5f ? 256u : 0u)
                                         : static_cast<std::uint32_t>(fraction * 256.0f + 0.5f);
    return {static_cast<int>(texel), weight};
}

// Length of [i, i + 1] inside [from, to].
RASTER_INLINE float overlap(int i, float from, float to) {
    const float lo = std::max(static_cast<float>(i), from);
    const float hi = std::min(static_cast<float>(i + 1), to);
    return std::max(hi - lo, 0.0f);
}

// 0..256 from a share 0..1.
RASTER_INLINE std::uint32_t fixedShare(float share) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(share * 256.0f + 0.5f));
}

RASTER_INLINE Weights texelWeights(std::uint32_t wx, std::uint32_t wy, std::uint32_t f) {
    const std::uint32_t full[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy,
                                   wx * wy};
    Weights out{};
    std::uint32_t sum = 0;
    int largest = 0;
    for (int k = 0; k < 4; ++k) {
        out.w[k] = static_cast<std::uint16_t>(full[k] * f >> 16);
        sum += out.w[k];
        if (full[k] > full[largest]) largest = k;
    }
    out.w[largest] = static_cast<std::uint16_t>(out.w[largest] + (f - sum));
    return out;
}

// Two channels at a time in the 16-bit halves of a word: sum of t[k] x w[k],
// rounded, for weights summing to at most 256.
RASTER_INLINE std::uint32_t weighPixels(const std::uint32_t* t, const std::uint16_t* w, int n) {
    constexpr std::uint32_t kLow = 0x00FF00FFu, kHalf = 0x00800080u;
    std::uint32_t low = kHalf, high = kHalf;
    for (int k = 0; k < n; ++k) {
        low += (t[k] & kLow) * w[k];
        high += ((t[k] >> 8) & kLow) * w[k];
    }
    return ((low >> 8) & kLow) | (high & ~kLow);
}

// One pixel from the texels left and right in rows upper and lower.
RASTER_INLINE std::uint32_t samplePixel(const std::uint32_t* upper, const std::uint32_t* lower,
                                        int left, int right, const Weights& weights) {
    const std::uint32_t texels[4] = {upper[left], upper[right], lower[left], lower[right]};
    return weighPixels(texels, weights.w, 4);
}

// One channel: the weighted sum, rounded. Each step is cut to 16 bits (no value
// exceeds 65535), so the loops using it run on 16-bit vector lanes.
RASTER_INLINE std::uint8_t weighChannel(std::uint16_t sum) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(sum + 128) >> 8);
}
RASTER_INLINE std::uint16_t weigh(std::uint8_t channel, std::uint16_t weight) {
    return static_cast<std::uint16_t>(channel * weight);
}

// Source-over of premultiplied source channels: the frame keeps 255 - alpha of
// itself, rounded, and the sum is clamped for sources whose colour exceeds
// their alpha.
RASTER_INLINE Words16 blendHalf(Words16 frame, Words16 source) {
    // Each pixel's alpha in all four of its channels.
    const Words16 alpha = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11,
                                                  11, 11, 15, 15, 15, 15);
    const Words16 product = frame * (255 - alpha) + 128;
    const Words16 sum = source + ((product + (product >> 8)) >> 8);
    return sum > 255 ? 255 : sum;
}

// Pixels at unit scale, four at a time along the rows, each texel's right
// neighbour being the next one. Rows or columns with zero weight are left out
// (MixX: the right texels count; MixY: the lower row counts). Every step is
// cut to 16 bits, which no sum exceeds. `Whole`: one texel at full weight
// (256), whose weighing gives back the texel itself.
template <bool MixX, bool MixY, bool Whole, typename Half>
RASTER_INLINE Words16 weighHalf(const std::uint32_t* upper, const std::uint32_t* lower,
                                const Weights& weights, Half half) {
    static_assert(!(Whole && (MixX || MixY)));
    if (Whole) return half(loadPixels(upper));
    const std::uint16_t* w = weights.w;
    Words16 sum = half(loadPixels(upper)) * w[0];
    if (MixX) sum += half(loadPixels(upper + 1)) * w[1];
    if (MixY) sum += half(loadPixels(lower)) * w[2];
    if (MixX && MixY) sum += half(loadPixels(lower + 1)) * w[3];
    return (sum + 128) >> 8;
}

// One vector of pixels written to out or (Blend) blended over it. Texel
// bytes outside `keep` count as zero.
template <bool MixX, bool MixY, bool Blend, bool Whole>
RASTER_INLINE void sampleVector(std::uint32_t* out, const std::uint32_t* upper,
                                const std::uint32_t* lower, const Weights& weights, Bytes32 keep) {
    Words16 low = weighHalf<MixX, MixY, Whole>(upper, lower, weights,
                                               [keep](Bytes32 v) { return lowHalf(v & keep); });
    Words16 high = weighHalf<MixX, MixY, Whole>(upper, lower, weights,
                                                [keep](Bytes32 v) { return highHalf(v & keep); });
    if (Blend) {
        const Bytes32 under = loadPixels(out);
        low = blendHalf(lowHalf(under), low);
        high = blendHalf(highHalf(under), high);
    }
    storePixels(out, pack(low, high));
}

// Whole vectors of pixels from the start of the run, written to out or (Blend)
// blended over it; returns how many were made.
template <bool MixX, bool MixY, bool Blend, bool Whole>
RASTER_INLINE int sampleVectors(std::uint32_t* out, int count, const std::uint32_t* upper,
                                const std::uint32_t* lower, const Weights& weights) {
    const Bytes32 all = ~Bytes32{};
    int p = 0;
    for (; p + kVectorPixels <= count; p += kVectorPixels)
        sampleVector<MixX, MixY, Blend, Whole>(out + p, upper + p, lower + p, weights, all);
    return p;
}

// With `roomy`, the frame row and both texel rows have room for a whole
// vector step past the run (blending only).
template <bool MixX, bool MixY, bool Blend, bool Whole = false>
RASTER_INLINE void sampleUnitRun(std::uint32_t* out, int count, const std::uint32_t* upper,
                                 const std::uint32_t* lower, const Weights& weights, bool roomy) {
    const int p = sampleVectors<MixX, MixY, Blend, Whole>(out, count, upper, lower, weights);
    // The last few pixels with zero texels after them, which blend to nothing:
    // in place where the rows have room, otherwise through padded copies.
    const int rest = count - p;
    if (rest == 0) return;
    if (Blend && roomy) {
        // The first `rest` of eight pixels kept.
        static constexpr std::uint32_t kLanes[2 * kVectorPixels] = {
            ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, 0, 0, 0, 0, 0, 0, 0, 0};
        const Bytes32 keep = loadPixels(kLanes + kVectorPixels - rest);
        return sampleVector<MixX, MixY, Blend, Whole>(out + p, upper + p, lower + p, weights, keep);
    }
    const int texels = rest + (MixX ? 1 : 0);
    std::uint32_t top[kVectorPixels + 1] = {}, bottom[kVectorPixels + 1] = {};
    std::uint32_t done[kVectorPixels] = {};
    std::memcpy(top, upper + p, texels * sizeof(std::uint32_t));
    if (MixY) std::memcpy(bottom, lower + p, texels * sizeof(std::uint32_t));
    if (Blend) std::memcpy(done, out + p, rest * sizeof(std::uint32_t));
    sampleVectors<MixX, MixY, Blend, Whole>(done, kVectorPixels, top, bottom, weights);
    std::memcpy(out + p, done, rest * sizeof(std::uint32_t));
}

// The pixels of a run written to out, or with `blend` blended over it.
RASTER_INLINE void sampleUnitRun(std::uint32_t* out, int count, const std::uint32_t* upper,
                                 const std::uint32_t* lower, const Weights& weights,
                                 bool blend = false, bool roomy = false) {
    const bool mixX = weights.w[1] != 0 || weights.w[3] != 0;
    const bool mixY = weights.w[2] != 0 || weights.w[3] != 0;
    // A picture drawn whole-pixel aligned at full opacity: its texels as they are.
    const bool whole = weights.w[0] == 256;
    if (blend) {
        if (mixX && mixY)
            return sampleUnitRun<true, true, true>(out, count, upper, lower, weights, roomy);
        if (mixX) return sampleUnitRun<true, false, true>(out, count, upper, lower, weights, roomy);
        if (mixY) return sampleUnitRun<false, true, true>(out, count, upper, lower, weights, roomy);
        if (whole)
            return sampleUnitRun<false, false, true, true>(out, count, upper, lower, weights,
                                                           roomy);
        return sampleUnitRun<false, false, true>(out, count, upper, lower, weights, roomy);
    }
    if (mixX && mixY)
        return sampleUnitRun<true, true, false>(out, count, upper, lower, weights, false);
    if (mixX) return sampleUnitRun<true, false, false>(out, count, upper, lower, weights, false);
    if (mixY) return sampleUnitRun<false, true, false>(out, count, upper, lower, weights, false);
    if (whole)
        return sampleUnitRun<false, false, false, true>(out, count, upper, lower, weights, false);
    sampleUnitRun<false, false, false>(out, count, upper, lower, weights, false);
}

// The sample of each pixel along one axis of a draw.
struct SampleAxis {
    float source, destination;  // where the axis starts in the picture and in the frame
    float scale;                // texels per pixel
    bool nearest;

    RASTER_INLINE Sample at(int pixel) const {
        return splitSample(source + (static_cast<float>(pixel) + 0.5f - destination) * scale - 0.5f,
                           nearest);
    }

    // Whether pixels [from, to) take the samples of unit scale: each one
    // texel right of the one before, all with one weight.
    RASTER_INLINE bool stepsByOne(int from, int to) const {
        const Sample first = at(from);
        bool same = true;
        for (int x = from + 1; x < to; ++x) {
            const Sample c = at(x);
            same &= c.texel == first.texel + (x - from) && c.weight == first.weight;
        }
        return same;
    }
};

// A small sprite at unit scale drawn over its ink: every column fully
// covered, with both its texels inside the source rectangle.
struct SpriteDraw {
    const std::uint32_t* columns;  // the picture's texels from the first column sampled
    std::size_t stride;
    int firstRow, lastRow;  // texel rows inside the source rectangle
    std::uint32_t wx;       // every column's share of its right texel
    SampleAxis rows;
    float top, bottom;  // the destination's rows, for each row's share
    float opacity;
    int x0, count;  // frame columns
    bool roomy;     // every row has room for whole vector steps
};

// The sprite's rows blended as they are sampled, the loop built for the
// texels its first row's weights take (as sampleUnitRun picks them). A row
// whose weights take more (an edge row's share, a row weight rounded apart)
// goes through the loop that takes all four: zero weights add nothing.
template <bool MixX, bool MixY, bool Whole>
RASTER_INLINE void blendSpriteRows(PixelImage& frame, int y0, int y1, const SpriteDraw& d) {
    Weights weights{};
    std::uint32_t weightsWy = 0;
    float weightsShare = -1.0f;  // no row's share: the first row finds its weights
    // The rows' samples and shares are found a batch ahead: each is a chain
    // of rounding steps the row's loads wait for, which a batch computes side
    // by side.
    constexpr int kBatch = 32;
    Sample samples[kBatch];
    float shares[kBatch];
    for (int from = y0; from < y1; from += kBatch) {
        const int to = std::min(from + kBatch, y1);
        for (int y = from; y < to; ++y) {
            samples[y - from] = d.rows.at(y);
            shares[y - from] = overlap(y, d.top, d.bottom);
        }
        for (int y = from; y < to; ++y) {
            const float rowShare = shares[y - from];
            const Sample v = samples[y - from];
            if (v.weight != weightsWy || rowShare != weightsShare) {
                weights = texelWeights(d.wx, v.weight, fixedShare(d.opacity * rowShare));
                weightsWy = v.weight;
                weightsShare = rowShare;
            }
            const std::uint32_t* upper =
                d.columns + std::clamp(v.texel, d.firstRow, d.lastRow) * d.stride;
            const std::uint32_t* lower =
                d.columns + std::clamp(v.texel + 1, d.firstRow, d.lastRow) * d.stride;
            std::uint32_t* out = frameRow(frame, y) + d.x0;
            const std::uint16_t* w = weights.w;
            const bool taken = (MixX || (w[1] == 0 && w[3] == 0)) &&
                               (MixY || (w[2] == 0 && w[3] == 0)) && (!Whole || w[0] == 256);
            if (taken)
                sampleUnitRun<MixX, MixY, true, Whole>(out, d.count, upper, lower, weights,
                                                       d.roomy);
            else
                sampleUnitRun<true, true, true>(out, d.count, upper, lower, weights, d.roomy);
        }
    }
}

// Rows y0 to y1 of a small sprite, with no per-column tables: the usual
// sprite, cut to its ink, costs little more than its pixels' arithmetic.
RASTER_KERNEL void blendSprite(PixelImage& frame, int y0, int y1, const SpriteDraw& d) {
    const Weights w = texelWeights(d.wx, d.rows.at(y0).weight,
                                   fixedShare(d.opacity * overlap(y0, d.top, d.bottom)));
    const bool mixX = w.w[1] != 0 || w.w[3] != 0, mixY = w.w[2] != 0 || w.w[3] != 0;
    if (mixX && mixY) return blendSpriteRows<true, true, false>(frame, y0, y1, d);
    if (mixX) return blendSpriteRows<true, false, false>(frame, y0, y1, d);
    if (mixY) return blendSpriteRows<false, true, false>(frame, y0, y1, d);
    if (w.w[0] == 256) return blendSpriteRows<false, false, true>(frame, y0, y1, d);
    blendSpriteRows<false, false, false>(frame, y0, y1, d);
}

// Texels [0, count) of rows upper and lower mixed vertically into out.
RASTER_INLINE void mixRows(std::uint32_t* out, int count, const std::uint32_t* upper,
                           const std::uint32_t* lower, std::uint32_t wy) {
    const auto* __restrict a = reinterpret_cast<const std::uint8_t*>(upper);
    const auto* __restrict b = reinterpret_cast<const std::uint8_t*>(lower);
    auto* __restrict o = reinterpret_cast<std::uint8_t*>(out);
    const auto keep = static_cast<std::uint16_t>(256 - wy), take = static_cast<std::uint16_t>(wy);
    for (int i = 0; i < 4 * count; ++i)
        o[i] = weighChannel(static_cast<std::uint16_t>(weigh(a[i], keep) + weigh(b[i], take)));
}

enum class BlockKind { Transparent, Opaque, Mixed };

// What a block of one source row holds: its texels and the one after it are
// all zero, or all opaque (or neither: 0).
constexpr std::uint8_t kTransparentRow = 1, kOpaqueRow = 2;
static_assert(Bitmap::kChunkTransparent == kTransparentRow && Bitmap::kChunkOpaque == kOpaqueRow);
// After the last block of a row: no kind at all, and room for a word's compare.
constexpr std::uint8_t kEndOfBlocks = 0xFF;
constexpr int kEndMarks = 8;

// The kinds of the whole blocks of `row` from the draw's first inner column,
// found from its texels and kept for the last two rows asked for; `partner`
// (the other row of the pair) is not evicted. Blocks shorter than kBlock are
// not worth the test.
RASTER_INLINE const std::uint8_t* rowBlockKinds(const std::uint32_t* row,
                                                const std::uint32_t* partner,
                                                const std::int32_t* texel, int innerBegin,
                                                int innerEnd) {
    RowScratch& s = scratch;
    for (const auto& slot : s.rowKinds)
        if (slot.row == row) return slot.kinds.data();
    // The older slot, unless it holds the partner.
    int fill = 1 - s.lastKinds;
    if (s.rowKinds[fill].row == partner) fill = s.lastKinds;
    auto& slot = s.rowKinds[fill];
    s.lastKinds = fill;
    slot.row = row;
    const int blocks = (innerEnd - innerBegin) / kBlock;
    slot.kinds.resize(blocks);
    const std::uint32_t* t = row + texel[innerBegin];
    for (int k = 0; k < blocks; ++k, t += kBlock) {
        Texels any = {}, all = ~Texels{};
        for (int i = 0; i < kBlock; i += kTexelLanes) {
            Texels v;
            std::memcpy(&v, t + i, sizeof v);
            any |= v;
            all &= v;
        }
        // The texel after the block, in every lane.
        any |= t[kBlock];
        all &= t[kBlock];
        // Halving folds leave the whole block's or and and in lane 0.
        any |= __builtin_shufflevector(any, any, 4, 5, 6, 7, 0, 1, 2, 3);
        all &= __builtin_shufflevector(all, all, 4, 5, 6, 7, 0, 1, 2, 3);
        any |= __builtin_shufflevector(any, any, 2, 3, 0, 1, 2, 3, 0, 1);
        all &= __builtin_shufflevector(all, all, 2, 3, 0, 1, 2, 3, 0, 1);
        any |= __builtin_shufflevector(any, any, 1, 0, 3, 2, 1, 0, 3, 2);
        all &= __builtin_shufflevector(all, all, 1, 0, 3, 2, 1, 0, 3, 2);
        slot.kinds[k] = static_cast<std::uint8_t>((any[0] == 0 ? kTransparentRow : 0) |
                                                  (all[0] >> 24 == 0xFFu ? kOpaqueRow : 0));
    }
    return slot.kinds.data();
}

// What blocks [0, blocks) hold in both rows of a frame row, from the chunks of
// the two source rows that the first block starts in. A block and the texel
// after it lie in five chunks: the four bytes of a word and the first of the
// next, so eight blocks are found at once. The last vector may read past the
// blocks' chunks (the table has room) and its extra bytes are overwritten by
// the end marks.
RASTER_INLINE void chunkBlockKinds(std::uint8_t* both, const std::uint8_t* upper,
                                   const std::uint8_t* lower, int blocks) {
    static_assert(kBlock / Bitmap::kChunkTexels == 4 && Bitmap::kChunkTableSlack >= sizeof(Texels));
    auto span = [](const std::uint8_t* c) {
        Texels four, next;
        std::memcpy(&four, c, sizeof four);
        std::memcpy(&next, c + 4, sizeof next);
        four &= four >> 8;
        four &= four >> 16;
        return four & next;  // the low byte of each lane
    };
    for (int k = 0; k < blocks; k += kTexelLanes) {
        const auto lanes = reinterpret_cast<Bytes32>(span(upper + 4 * k) & span(lower + 4 * k));
        // The low byte of each lane, in a row.
        const auto kinds = __builtin_shufflevector(lanes, lanes, 0, 4, 8, 12, 16, 20, 24, 28);
        std::memcpy(both + k, &kinds, sizeof kinds);
    }
    std::memset(both + blocks, kEndOfBlocks, kEndMarks);
}

// The first block from `k` on whose kind is not `kind`: the end marks after
// the last block differ from every kind. Eight kinds are compared at once.
RASTER_INLINE int runEnd(const std::uint8_t* both, int k, std::uint8_t kind) {
    static_assert(std::endian::native == std::endian::little);
    const std::uint64_t same = kind * 0x0101010101010101ull;
    for (;; k += kEndMarks) {
        std::uint64_t word;
        std::memcpy(&word, both + k, sizeof word);
        if (const std::uint64_t differ = word ^ same) return k + std::countr_zero(differ) / 8;
    }
}

// Whole vectors of pixels from the start of the run; returns how many were blended.
RASTER_INLINE int blendVectors(std::uint32_t* __restrict frame,
                               const std::uint32_t* __restrict source, int count) {
    int p = 0;
    for (; p + kVectorPixels <= count; p += kVectorPixels) {
        const Bytes32 s = loadPixels(source + p), d = loadPixels(frame + p);
        storePixels(frame + p,
                    pack(blendHalf(lowHalf(d), lowHalf(s)), blendHalf(highHalf(d), highHalf(s))));
    }
    return p;
}

RASTER_INLINE void blendRun(std::uint32_t* __restrict frame, const std::uint32_t* __restrict source,
                            int count) {
    const int p = blendVectors(frame, source, count);
    // The last few pixels through padded copies.
    const int rest = count - p;
    if (rest == 0) return;
    std::uint32_t under[kVectorPixels] = {}, over[kVectorPixels] = {};
    std::memcpy(under, frame + p, rest * sizeof(std::uint32_t));
    std::memcpy(over, source + p, rest * sizeof(std::uint32_t));
    blendVectors(under, over, kVectorPixels);
    std::memcpy(frame + p, under, rest * sizeof(std::uint32_t));
}

// The texels a draw may sample, its pixels, and their columns.
struct BitmapDraw {
    const PixelImage& image;
    int firstColumn, lastColumn, firstRow, lastRow;  // texels inside the source rectangle
    int x0, count;                                   // frame columns
    int frameWidth;
    float opacity;
    Sample first;                    // sample of column x0
    int innerBegin, innerEnd;        // unit scale: columns with both texels inside and full cover
    const std::uint32_t* clear;      // the frame's clear colour when it is still to be filled in
    const std::uint8_t* chunkKinds;  // the picture's, or null
};

// Fills pixels [from, to) of a row with the clear colour, when it is still to be filled in.
RASTER_INLINE void clearPixels(const BitmapDraw& d, std::uint32_t* from, std::uint32_t* to) {
    if (d.clear != nullptr) std::fill(from, to, *d.clear);
}

// Unit scale: the inner columns along the rows in runs of blocks, the others one by one.
RASTER_INLINE void paintUnitRow(std::uint32_t* out, const BitmapDraw& d, const std::uint32_t* upper,
                                const std::uint32_t* lower, std::uint32_t wy, float rowShare) {
    RowScratch& s = scratch;
    // The weights change only with the row's weight and share, which rows at
    // unit vertical scale share but for the first and last.
    if (!s.edgeWeightsValid || s.edgeWy != wy || s.edgeRowShare != rowShare) {
        s.inner = texelWeights(d.first.weight, wy, fixedShare(d.opacity * rowShare));
        auto weigh = [&](int k) {
            s.full[k] = texelWeights(s.weight[k], wy, fixedShare(s.share[k] * rowShare));
        };
        for (int k = 0; k < d.innerBegin; ++k) weigh(k);
        for (int k = d.innerEnd; k < d.count; ++k) weigh(k);
        s.edgeWeightsValid = true;
        s.edgeWy = wy;
        s.edgeRowShare = rowShare;
    }
    const Weights inner = s.inner;
    const int innerCount = d.innerEnd - d.innerBegin;
    // Short rows (small sprites) take no block tests and one blend for the
    // whole row. Where the frame row and the picture have room, they go in
    // whole vector steps: the padding's source is made zero, which blends to
    // nothing, so the loops never run their one-by-one tails.
    const bool inBlocks = innerCount >= kBlock;
    const int padded = roundUpToStep(d.count);
    const int innerPadded = roundUpToStep(innerCount);
    const auto lowerRow = static_cast<std::size_t>(lower - d.image.pixels.data());
    const std::size_t lowerInner = lowerRow + (innerCount > 0 ? s.texel[d.innerBegin] : 0);
    const bool pad = !inBlocks && d.x0 + padded <= d.frameWidth &&
                     lowerInner + innerPadded < d.image.pixels.size();
    if (inBlocks) {
        // The edge columns are blended below; opaque runs need no clear colour.
        clearPixels(d, out, out + d.innerBegin);
        clearPixels(d, out + d.innerEnd, out + d.count);
    } else {
        clearPixels(d, out, out + d.count);
    }
    // A short row of inner columns alone (a sprite drawn over its inked
    // texels) is blended as it is sampled.
    if (!inBlocks && d.innerBegin == 0 && d.innerEnd == d.count)
        return sampleUnitRun(out, d.count, upper + s.texel[0], lower + s.texel[0], inner, true,
                             pad);
    if (!inBlocks && innerCount > 0) {
        sampleUnitRun(s.source.data() + d.innerBegin, pad ? innerPadded : innerCount,
                      upper + s.texel[d.innerBegin], lower + s.texel[d.innerBegin], inner);
    }
    const bool fullShare = inner.w[0] + inner.w[1] + inner.w[2] + inner.w[3] == 256;
    if (inBlocks) {
        // A block's kind is what both of its rows hold: no texel holds both
        // kinds, so a block's byte is one kind or none (mixed).
        const int blocks = innerCount / kBlock;
        std::uint8_t* both = s.blockKinds.data();
        if (d.chunkKinds != nullptr) {
            const int chunks = Bitmap::chunksPerRow(d.image.width);
            const std::int32_t firstChunk = s.texel[d.innerBegin] / Bitmap::kChunkTexels;
            auto chunksOf = [&](const std::uint32_t* row) {
                const std::size_t y =
                    static_cast<std::size_t>(row - d.image.pixels.data()) / d.image.width;
                return d.chunkKinds + y * chunks + firstChunk;
            };
            chunkBlockKinds(both, chunksOf(upper), chunksOf(lower), blocks);
        } else {
            const std::uint8_t* upperKinds =
                rowBlockKinds(upper, lower, s.texel.data(), d.innerBegin, d.innerEnd);
            const std::uint8_t* lowerKinds =
                rowBlockKinds(lower, upper, s.texel.data(), d.innerBegin, d.innerEnd);
            for (int k = 0; k < blocks; ++k) both[k] = upperKinds[k] & lowerKinds[k];
            std::memset(both + blocks, kEndOfBlocks, kEndMarks);
        }
        auto kindOf = [](std::uint8_t b) {
            if (b & kTransparentRow) return BlockKind::Transparent;
            return b & kOpaqueRow ? BlockKind::Opaque : BlockKind::Mixed;
        };
        // Runs of whole blocks of one kind, one call each. The columns after
        // the last whole block count as mixed and join a mixed run before them.
        for (int k = 0, from = d.innerBegin; from < d.innerEnd;) {
            const BlockKind kind = k < blocks ? kindOf(both[k]) : BlockKind::Mixed;
            const int end = k < blocks ? runEnd(both, k + 1, both[k]) : k + 1;
            const int to = end >= blocks && kind == BlockKind::Mixed ? d.innerEnd
                                                                     : d.innerBegin + end * kBlock;
            const std::uint32_t* top = upper + s.texel[from];
            const std::uint32_t* bottom = lower + s.texel[from];
            if (kind == BlockKind::Opaque && fullShare) {
                sampleUnitRun(out + from, to - from, top, bottom, inner);
            } else {
                clearPixels(d, out + from, out + to);
                // A run that ends with part of a vector step (the row's last)
                // blends it in place where the frame row and the picture
                // have room for the whole step.
                const bool roomy = roomForSteps(d.x0 + from, roundUpToStep(to - from), d.frameWidth,
                                                lowerRow + s.texel[from], d.image);
                if (kind != BlockKind::Transparent)
                    sampleUnitRun(out + from, to - from, top, bottom, inner, true, roomy);
            }
            k = end;
            from = to;
        }
    }
    auto paintEdge = [&](int k) {
        const int left = s.left[k];
        const Weights& w = s.full[k];
        if (left != s.right[k]) {
            s.source[k] = samplePixel(upper, lower, left, s.right[k], w);
            return;
        }
        // Both texels of a row are the same one (the picture's edge column):
        // its weights add up, to the same sums.
        const std::uint32_t texels[2] = {upper[left], lower[left]};
        const std::uint16_t weights[2] = {static_cast<std::uint16_t>(w.w[0] + w.w[1]),
                                          static_cast<std::uint16_t>(w.w[2] + w.w[3])};
        s.source[k] = weighPixels(texels, weights, 2);
    };
    for (int k = 0; k < d.innerBegin; ++k) paintEdge(k);
    for (int k = d.innerEnd; k < d.count; ++k) paintEdge(k);
    if (pad) {
        // Fewer than a step of padding: one vector of zeros covers it (the
        // row has room for a step beyond its pixels).
        storePixels(s.source.data() + d.count, Bytes32{});
        blendRun(out, s.source.data(), padded);
    } else if (!inBlocks) {
        blendRun(out, s.source.data(), d.count);
    } else {
        blendRun(out, s.source.data(), d.innerBegin);
        blendRun(out + d.innerEnd, s.source.data() + d.innerEnd, d.count - d.innerEnd);
    }
}

// Scaled: the two source rows mixed first, then two neighbours per pixel.
RASTER_INLINE void paintScaledRow(std::uint32_t* out, const BitmapDraw& d,
                                  const std::uint32_t* upper, const std::uint32_t* lower,
                                  std::uint32_t wy, float rowShare) {
    RowScratch& s = scratch;
    clearPixels(d, out, out + d.count);
    const int texels = d.lastColumn - d.firstColumn + 1;
    mixRows(s.mixed.data(), texels, upper + d.firstColumn, lower + d.firstColumn, wy);
    if (rowShare == 1.0f) {
        for (int i = 0; i < d.count; ++i) {
            const std::uint32_t pair[2] = {s.mixed[s.left[i]], s.mixed[s.right[i]]};
            s.source[i] = weighPixels(pair, s.full[i].w, 2);
        }
    } else {
        for (int i = 0; i < d.count; ++i) {
            const std::uint32_t pair[2] = {s.mixed[s.left[i]], s.mixed[s.right[i]]};
            const Weights w = texelWeights(s.weight[i], 0, fixedShare(s.share[i] * rowShare));
            s.source[i] = weighPixels(pair, w.w, 2);
        }
    }
    blendRun(out, s.source.data(), d.count);
}

}  // namespace

TexelBox sourceTexels(const PixelImage& image, const RectF& source) {
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    return {
        clampedFloor(source.left, 0, width), clampedFloor(std::ceil(source.right), 0, width) - 1,
        clampedFloor(source.top, 0, height), clampedFloor(std::ceil(source.bottom), 0, height) - 1};
}

RASTER_KERNEL void rasterBitmap(PixelImage& frame, RowBand band, const BitmapShape& shape,
                                const std::uint32_t* clearFirst) {
    // Rows of the band the picture leaves alone.
    auto clearRows = [&](int from, int to) {
        if (clearFirst != nullptr)
            std::fill(frameRow(frame, from), frameRow(frame, to), *clearFirst);
    };
    const PixelImage& image = *shape.image;
    const RectF& dst = shape.destination;
    const RectF& src = shape.source;
    const float opacity = std::min(shape.opacity, 1.0f);
    if (!(dst.right > dst.left && dst.bottom > dst.top && opacity > 0.0f))
        return clearRows(band.top, band.bottom);
    if (!(src.right > src.left && src.bottom > src.top)) return clearRows(band.top, band.bottom);

    // Texels that may be sampled: the source rectangle's, within the image.
    const TexelBox texels = sourceTexels(image, src);
    if (texels.empty()) return clearRows(band.top, band.bottom);

    const int width = static_cast<int>(frame.width);
    int x0 = clampedFloor(dst.left, 0, width);
    int x1 = clampedFloor(std::ceil(dst.right), 0, width);
    int y0 = clampedFloor(dst.top, band.top, band.bottom);
    int y1 = clampedFloor(std::ceil(dst.bottom), band.top, band.bottom);
    if (x0 >= x1 || y0 >= y1) return clearRows(band.top, band.bottom);
    clearRows(band.top, y0);
    clearRows(y1, band.bottom);

    const float scaleX = (src.right - src.left) / (dst.right - dst.left);
    const float scaleY = (src.bottom - src.top) / (dst.bottom - dst.top);
    const SampleAxis columnAxis{src.left, dst.left, scaleX, shape.nearest};
    // At unit scale the sample of pixel x0 + i lies i texels right of x0's.
    // A width a hair off the source's (its edges' sum and difference
    // rounded in floats) is unit scale where its samples are just those.
    constexpr float kHairOffUnit = 1e-4f;
    const bool unit = scaleX == 1.0f ||
                      (std::fabs(scaleX - 1.0f) < kHairOffUnit && columnAxis.stepsByOne(x0, x1));
    const SampleAxis rowAxis{src.top, dst.top, scaleY, shape.nearest};
    const int firstX = x0;
    const Sample firstSample = columnAxis.at(x0);
    auto columnSample = [&](int x) {
        return unit ? Sample{firstSample.texel + (x - firstX), firstSample.weight}
                    : columnAxis.at(x);
    };

    // A pixel all of whose texels are transparent leaves the frame as it is,
    // so a picture with a transparent margin (a sprite in its cell) is drawn
    // over the pixels that reach its inked texels only.
    if (clearFirst == nullptr) {
        auto reaches = [](Sample c, int first, int last, int inkFirst, int inkLast) {
            return std::clamp(c.texel + 1, first, last) >= inkFirst &&
                   std::clamp(c.texel, first, last) <= inkLast;
        };
        const TexelBox& ink = shape.inked;
        auto inkedColumn = [&](int x) {
            return reaches(columnSample(x), texels.firstColumn, texels.lastColumn, ink.firstColumn,
                           ink.lastColumn);
        };
        auto inkedRow = [&](int y) {
            return reaches(rowAxis.at(y), texels.firstRow, texels.lastRow, ink.firstRow,
                           ink.lastRow);
        };
        // Samples move one way along a row and down a column: the pixels that
        // reach the ink lie together.
        while (x0 < x1 && !inkedColumn(x0)) ++x0;
        while (x1 > x0 && !inkedColumn(x1 - 1)) --x1;
        while (y0 < y1 && !inkedRow(y0)) ++y0;
        while (y1 > y0 && !inkedRow(y1 - 1)) --y1;
        if (x0 >= x1 || y0 >= y1) return;
    }

    const int firstColumn = texels.firstColumn, lastColumn = texels.lastColumn;
    const int firstRow = texels.firstRow, lastRow = texels.lastRow;
    const int count = x1 - x0;
    const int texelCount = lastColumn - firstColumn + 1;
    const std::size_t stride = image.width;
    // Unit scale: a narrow picture whose every column is fully covered and
    // has both its texels inside (a small sprite drawn over its ink) is
    // blended row by row as it is sampled, with no per-column tables.
    const Sample first = columnSample(x0);
    if (unit && clearFirst == nullptr && count < kBlock && dst.left <= static_cast<float>(x0) &&
        dst.right >= static_cast<float>(x1) && first.texel >= firstColumn &&
        first.texel + count <= lastColumn) {
        // The last row's texels lie furthest on: room there is room in every row.
        const std::size_t lastLower =
            static_cast<std::size_t>(std::clamp(rowAxis.at(y1 - 1).texel + 1, firstRow, lastRow)) *
            stride;
        const SpriteDraw sprite{
            image.pixels.data() + first.texel,
            stride,
            firstRow,
            lastRow,
            first.weight,
            rowAxis,
            dst.top,
            dst.bottom,
            opacity,
            x0,
            count,
            roomForSteps(x0, roundUpToStep(count), width, lastLower + first.texel, image)};
        return blendSprite(frame, y0, y1, sprite);
    }
    RowScratch& s = scratch;
    if (s.texel.size() < static_cast<std::size_t>(count)) {
        s.texel.resize(count);
        s.weight.resize(count);
        s.share.resize(count);
        s.left.resize(count);
        s.right.resize(count);
        s.full.resize(count);
        // Room for a short row's padding (roundUpToStep).
        s.source.resize(count + 2 * kStep);
    }
    if (s.mixed.size() < static_cast<std::size_t>(texelCount)) s.mixed.resize(texelCount);
    // Whole vectors of kinds, then the end marks.
    const std::size_t blockKinds = (count / kBlock + kTexelLanes) / kTexelLanes * kTexelLanes;
    if (s.blockKinds.size() < blockKinds + kEndMarks) s.blockKinds.resize(blockKinds + kEndMarks);

    s.edgeWeightsValid = false;
    for (auto& slot : s.rowKinds) slot.row = nullptr;
    BitmapDraw d{image, firstColumn, lastColumn, firstRow,        lastRow,
                 x0,    count,       width,      opacity,         columnSample(x0),
                 count, count,       clearFirst, shape.chunkKinds};
    for (int i = 0; i < count; ++i) {
        const int x = x0 + i;
        const float cover = overlap(x, dst.left, dst.right);
        s.share[i] = opacity * cover;
        const Sample c = columnSample(x);
        s.texel[i] = c.texel;
        s.weight[i] = static_cast<std::uint16_t>(c.weight);
        if (unit && cover == 1.0f && c.texel >= firstColumn && c.texel + 1 <= lastColumn) {
            if (d.innerBegin == count) d.innerBegin = i;
            d.innerEnd = i + 1;
        }
        s.left[i] = std::clamp(c.texel, firstColumn, lastColumn);
        s.right[i] = std::clamp(c.texel + 1, firstColumn, lastColumn);
        if (!unit) {
            s.left[i] -= firstColumn;
            s.right[i] -= firstColumn;
            s.full[i] = texelWeights(c.weight, 0, fixedShare(s.share[i]));
        }
    }

    for (int y = y0; y < y1; ++y) {
        const float rowShare = overlap(y, dst.top, dst.bottom);
        const Sample v = rowAxis.at(y);
        // Rows beyond the source rectangle repeat its edge row.
        const std::uint32_t* upper =
            image.pixels.data() + std::clamp(v.texel, firstRow, lastRow) * stride;
        const std::uint32_t* lower =
            image.pixels.data() + std::clamp(v.texel + 1, firstRow, lastRow) * stride;
        std::uint32_t* out = frameRow(frame, y) + x0;
        clearPixels(d, out - x0, out);
        clearPixels(d, out + count, out - x0 + width);
        if (unit)
            paintUnitRow(out, d, upper, lower, v.weight, rowShare);
        else
            paintScaledRow(out, d, upper, lower, v.weight, rowShare);
    }
}

}  // namespace platform
