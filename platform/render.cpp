/*
 * Answers two questions about a bitmap's shared pixels, computing each on first request and
 * keeping the answer. One is the box of non-zero texels within an area, cached per area; the other
 * is a per-row table of 8-texel chunk kinds, filled only for the rows that draws ask about. Also
 * holds the render target's two factory methods, which report failure through HResult codes.
 */
#include "platform/render.h"

#include <algorithm>
#include <new>

#include "platform/imaging.h"

namespace platform {

namespace {

// Areas up to this many texels are scanned and remembered: a sprite's cell,
// up to the largest ship, is smaller; a stage's background is larger.
constexpr long kLargestRememberedArea = 512 * 1024;
// Enough for every rectangle the game cuts its pictures into.
constexpr std::size_t kRememberedAreas = 1024;

// Starts from an inverted box, with each first past its last, so the result stays empty when no
// texel is non-zero. Rows are visited in order, so the last row with ink is simply the current y.
TexelBox scanInkedTexels(const PixelImage& image, const TexelBox& area) {
    TexelBox inked{area.lastColumn + 1, area.firstColumn - 1, area.lastRow + 1, area.firstRow - 1};
    for (int y = area.firstRow; y <= area.lastRow; ++y) {
        const std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = area.firstColumn; x <= area.lastColumn; ++x) {
            if (row[x] == 0) continue;
            inked.firstColumn = std::min(inked.firstColumn, x);
            inked.lastColumn = std::max(inked.lastColumn, x);
            inked.firstRow = std::min(inked.firstRow, y);
            inked.lastRow = y;
        }
    }
    return inked;
}

// The last chunk may be short: a 20-wide row gives chunks 0-7, 8-15 and 16-19. The OR is zero only
// when every texel is zero, and the AND keeps alpha 0xFF only when every alpha is 0xFF, so a mixed
// chunk gets 0.
void findChunkKinds(const std::uint32_t* row, int width, std::uint8_t* kinds) {
    for (int from = 0; from < width; from += Bitmap::kChunkTexels) {
        const int to = std::min(from + Bitmap::kChunkTexels, width);
        std::uint32_t any = 0, all = ~0u;
        for (int x = from; x < to; ++x) {
            any |= row[x];
            all &= row[x];
        }
        *kinds++ = static_cast<std::uint8_t>((any == 0 ? Bitmap::kChunkTransparent : 0) |
                                             (all >> 24 == 0xFFu ? Bitmap::kChunkOpaque : 0));
    }
}

}  // namespace

const std::uint8_t* Bitmap::chunkKinds(int firstRow, int lastRow) const {
    const int width = static_cast<int>(image_->width);
    const int chunks = chunksPerRow(image_->width);
    // On first use the table is allocated for the whole picture plus slack but left unfilled, and
    // chunkRowsKnown_ marks which rows hold real kinds.
    if (!chunkKinds_) {
        chunkKinds_.reset(
            new std::uint8_t[static_cast<std::size_t>(chunks) * image_->height + kChunkTableSlack]);
        chunkRowsKnown_.assign(image_->height, false);
    }
    // Requested rows are clamped to the picture, and rows scanned before are skipped, so a scroll
    // pays only for newly covered rows.
    for (int y = std::max(firstRow, 0); y <= lastRow && y < static_cast<int>(image_->height); ++y) {
        if (chunkRowsKnown_[y]) continue;
        findChunkKinds(image_->pixels.data() + static_cast<std::size_t>(y) * image_->width, width,
                       chunkKinds_.get() + static_cast<std::size_t>(y) * chunks);
        chunkRowsKnown_[y] = true;
    }
    return chunkKinds_.get();
}

std::size_t Bitmap::AreaHash::operator()(const TexelBox& b) const {
    std::size_t h = 0;
    for (const int v : {b.firstColumn, b.lastColumn, b.firstRow, b.lastRow})
        h = h * 1000003u ^ static_cast<std::uint32_t>(v);
    return h;
}

TexelBox Bitmap::inkedTexels(const TexelBox& area) const {
    if (area.empty()) return area;
    // Computed in long so a wide area cannot overflow int; 1024 x 1024 gives 1048576, which is
    // above the limit, so that area is returned unscanned.
    const long texels =
        (long{area.lastColumn} - area.firstColumn + 1) * (long{area.lastRow} - area.firstRow + 1);
    if (texels > kLargestRememberedArea) return area;
    if (const auto known = inked_.find(area); known != inked_.end()) return known->second;
    // A picture cut into ever new areas is not scanned again and again.
    if (inked_.size() >= kRememberedAreas) return area;
    return inked_.emplace(area, scanInkedTexels(*image_, area)).first->second;
}

HResult RenderTarget::CreateSolidColorBrush(const ColorF& color, Brush** brush) {
    if (brush == nullptr) return kNullPointer;
    *brush = new (std::nothrow) Brush(color);
    return *brush != nullptr ? kOk : kOutOfMemory;
}

HResult RenderTarget::CreateBitmapFromWicBitmap(FormatConverter* converter, Bitmap** bitmap) {
    if (converter == nullptr || bitmap == nullptr) return kNullPointer;
    if (converter->pixels() == nullptr) return kFailed;
    *bitmap = new (std::nothrow) Bitmap(converter->sharedPixels());
    return *bitmap != nullptr ? kOk : kOutOfMemory;
}

}  // namespace platform
