// One MP3 file decoded a little at a time: the compressed bytes stay in
// memory and the samples are made as the mixer asks for them, converted to
// the output's rate and layout. Opening walks every frame header once, so the
// length is known exactly and a file that cannot play is refused at once,
// without decoding it all.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

#include "platform/render.h"

struct mpg123_handle_struct;
struct _SDL_AudioStream;

namespace platform {

class Mp3Stream {
  public:
    // Far above any music of the game (about a minute and a half), and short
    // enough that no position in output frames comes near 32 bits.
    static constexpr std::uint32_t kMaxSeconds = 60 * 60;

    Mp3Stream() = default;
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;
    ~Mp3Stream();

    // Takes the whole file; on failure the stream stays closed. kOk; kUnsupportedStream when
    // it holds no MP3 stream that decodes; kEndOfFile when it declares more than it holds;
    // kStreamTooLong when it would play longer than kMaxSeconds.
    HResult open(std::vector<std::uint8_t> file);

    // Output frames (kOutputFrameBytes each) from the start to the end.
    std::uint32_t frames() const { return frames_; }

    // The next output frame read is frame.
    void seek(std::uint32_t frame);
    // Writes up to len bytes of output; fewer only at the end of the stream.
    int read(std::uint8_t* out, int len);

  private:
    HResult openFile(std::vector<std::uint8_t> file);
    void close();
    bool openDecoder();
    bool restart();
    bool startConverter();
    bool decodeMore();

    static ssize_t readBytes(void* self, void* buffer, std::size_t size);
    static off_t seekBytes(void* self, off_t offset, int whence);

    std::vector<std::uint8_t> bytes_;  // the stream, without a leading ID3v2 tag
    std::size_t readAt_ = 0;           // the decoder's position in bytes_
    mpg123_handle_struct* decoder_ = nullptr;
    _SDL_AudioStream* converter_ = nullptr;
    long rate_ = 0;  // the converter's input format, as the decoder reports it
    int channels_ = 0;
    int encoding_ = 0;
    std::uint32_t frames_ = 0;
    bool drained_ = false;  // the decoder has handed its last sample to the converter
};

}  // namespace platform
