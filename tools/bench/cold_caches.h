// The state the game's frames are drawn in: between two of them lie 33 ms of
// other programs, which leave none of the frame or the pictures in the
// processor's caches. A benchmark that renders a frame again and again finds
// them there, and times the game's frames at about half of what they cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CacheEmptier {
  public:
    // Reads through bytes of its own, more than the caches hold, each time it is asked.
    explicit CacheEmptier(std::size_t bytes);
    void empty();

  private:
    std::vector<std::uint64_t> words_;
};

// Past the caches of this machine's kind, which its programs share: read
// through 32 MiB the figures stay nearly warm, through 64 MiB they double,
// and 512 MiB adds less than a tenth to 256's.
inline constexpr std::size_t kColdCacheBytes = std::size_t{256} << 20;
