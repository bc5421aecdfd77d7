/*
 * Judges an MP3 file from its first bytes alone: isTruncatedMp3 skips a leading ID3v2 tag measured
 * by id3v2Size, checks the first frame header with startsWithMp3Frame, then compares the stream
 * length in that frame's Xing or Info header with the bytes present.
 */
#include "platform/media/mp3_length.h"

#include "platform/files.h"

namespace platform {

// The size is stored 7 bits per byte.
std::size_t id3v2Size(const std::uint8_t* data, std::size_t size) {
    if (size < 10 || data[0] != 'I' || data[1] != 'D' || data[2] != '3') return 0;
    // Bytes 6 to 9 give 28 bits of size; for 00 00 02 01 the body is 2 << 7 | 1 = 257 bytes.
    const std::size_t body = std::size_t{data[6] & 0x7Fu} << 21 |
                             std::size_t{data[7] & 0x7Fu} << 14 |
                             std::size_t{data[8] & 0x7Fu} << 7 | (data[9] & 0x7Fu);
    // Flag bit 0x10 of byte 5 marks a 10-byte footer after the body, so that tag totals 10 + 257 +
    // 10 = 277 bytes.
    const std::size_t footer = (data[5] & 0x10) != 0 ? 10 : 0;
    return 10 + body + footer;
}

bool startsWithMp3Frame(const std::uint8_t* data, std::size_t size) {
    // 11 sync bits, then version, layer and protection; then bit rate and sample rate.
    if (size < 4 || data[0] != 0xFF || (data[1] & 0xE0) != 0xE0) return false;
    const bool reservedVersion = ((data[1] >> 3) & 3) == 1;
    const bool layer3 = ((data[1] >> 1) & 3) == 1;
    const bool badBitRate = (data[2] >> 4) == 15;
    const bool reservedSampleRate = ((data[2] >> 2) & 3) == 3;
    return layer3 && !reservedVersion && !badBitRate && !reservedSampleRate;
}

bool isTruncatedMp3(const std::uint8_t* data, std::size_t size) {
    const std::size_t start = id3v2Size(data, size);
    // A declared tag size past the end, or no valid frame after the tag, leaves the file unjudged
    // (false).
    if (start >= size || !startsWithMp3Frame(data + start, size - start)) return false;
    const std::uint8_t* frame = data + start;
    const std::size_t available = size - start;
    const bool mpeg1 = ((frame[1] >> 3) & 3) == 3;
    const bool mono = ((frame[3] >> 6) & 3) == 3;
    const bool crc = (frame[1] & 1) == 0;
    // The Xing header follows the frame header, its checksum and the side information.
    const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    // MPEG-1 stereo without CRC: 4 + 32 = 36 bytes into the frame.
    const std::size_t at = 4 + (crc ? 2 : 0) + sideInfo;
    if (available < at + 16) return false;
    const std::uint8_t* tag = frame + at;
    const bool xing = tag[0] == 'X' && tag[1] == 'i' && tag[2] == 'n' && tag[3] == 'g';
    const bool info = tag[0] == 'I' && tag[1] == 'n' && tag[2] == 'f' && tag[3] == 'o';
    if (!xing && !info) return false;
    const std::uint32_t flags = readBigEndian32(tag + 4);
    if ((flags & 2) == 0) return false;  // no stream length stored
    // Flag bit 1 means a 4-byte frame count comes first, pushing the byte count from offset 8 to
    // 12; the 16 bytes checked above cover either place.
    const std::uint8_t* length = tag + ((flags & 1) != 0 ? 12 : 8);
    return available < readBigEndian32(length);
}

}  // namespace platform
