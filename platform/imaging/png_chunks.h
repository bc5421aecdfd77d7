// Walking a PNG file's chunks without inflating anything.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace platform {

struct PngChunk {
    const std::uint8_t* type;  // four letters
    const std::uint8_t* data;
    std::size_t length;

    bool is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
};

enum class ChunkWalk {
    Intact,    // every chunk up to the end chunk is whole (and its checksum right)
    CutShort,  // the file ends inside a chunk or before the end chunk
    Damaged,   // a checksum is wrong
    Stopped,   // `visit` asked to stop
};

// Calls visit(chunk) for each chunk after the signature before the end chunk,
// each one's checksum checked first. visit returns false to stop the walk.
// The end chunk counts as soon as its type is there: it holds nothing.
template <typename Visit>
ChunkWalk walkPngChunks(const std::vector<std::uint8_t>& file, Visit&& visit) {
    std::size_t at = 8;  // past the signature
    while (file.size() - at >= 8) {
        const std::uint8_t* chunk = file.data() + at;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) return ChunkWalk::Intact;
        // A chunk is its length, type and checksum (12 bytes) around its data.
        if (file.size() - at < 12) return ChunkWalk::CutShort;
        const std::size_t length = readBigEndian32(chunk);
        if (length > file.size() - at - 12) return ChunkWalk::CutShort;
        if (crc32(0, chunk + 4, static_cast<uInt>(length + 4)) !=
            readBigEndian32(chunk + 8 + length)) {
            return ChunkWalk::Damaged;
        }
        if (!visit(PngChunk{chunk + 4, chunk + 8, length})) return ChunkWalk::Stopped;
        at += 12 + length;
    }
    return ChunkWalk::CutShort;
}

}  // namespace platform
