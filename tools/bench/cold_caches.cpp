#include "tools/bench/cold_caches.h"

namespace {

constexpr std::size_t kWordsPerLine = 64 / sizeof(std::uint64_t);

// The sum goes somewhere the compiler must write, so the reads stay.
volatile std::uint64_t sink;

}  // namespace

// The words are written once here, so that each holds a page of its own
// rather than the one zero page the system lends to untouched memory.
CacheEmptier::CacheEmptier(std::size_t bytes) : words_(bytes / sizeof(std::uint64_t), 1) {}

// Read, not written: dirty lines would be written back in the middle of the
// next render and charge it for work of the emptying.
void CacheEmptier::empty() {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < words_.size(); i += kWordsPerLine) sum += words_[i];
    sink = sum;
}
