#include "platform/media/mp3_stream.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/media.h"
#include "platform/media/audio_output.h"
#include "platform/media/mp3_length.h"

namespace platform {

namespace {

bool decoderLibraryReady() {
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

// The file's own rate and layout, in whichever of these encodings the decoder
// prefers; the converter does the rest, as the mixer does when it decodes.
// The stream ends before the first frame whose rate or layout differs from
// the first one's (and after the frame count a header gives). Past a switch
// between mono and stereo the decoder hands out samples it never wrote, so no
// two plays would sound alike; and the converter is made for one format.
bool configureDecoder(mpg123_handle* decoder) {
    constexpr int kEncodings = MPG123_ENC_SIGNED_8 | MPG123_ENC_UNSIGNED_8 | MPG123_ENC_SIGNED_16 |
                               MPG123_ENC_UNSIGNED_16 | MPG123_ENC_SIGNED_32 | MPG123_ENC_FLOAT_32;
    if (mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0) !=
        MPG123_OK) {
        return false;
    }
    if (mpg123_format_none(decoder) != MPG123_OK) return false;
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i) {
        if (mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, kEncodings) !=
            MPG123_OK) {
            return false;
        }
    }
    return true;
}

SDL_AudioFormat sdlFormat(int encoding) {
    switch (encoding) {
        case MPG123_ENC_SIGNED_8:
            return AUDIO_S8;
        case MPG123_ENC_UNSIGNED_8:
            return AUDIO_U8;
        case MPG123_ENC_UNSIGNED_16:
            return AUDIO_U16SYS;
        case MPG123_ENC_SIGNED_32:
            return AUDIO_S32SYS;
        case MPG123_ENC_FLOAT_32:
            return AUDIO_F32SYS;
        default:
            return AUDIO_S16SYS;
    }
}

}  // namespace

Mp3Stream::~Mp3Stream() {
    close();
}

void Mp3Stream::close() {
    if (converter_ != nullptr) SDL_FreeAudioStream(converter_);
    if (decoder_ != nullptr) mpg123_delete(decoder_);  // closes the stream too
    converter_ = nullptr;
    decoder_ = nullptr;
    bytes_ = {};
    readAt_ = 0;
    rate_ = 0;
    channels_ = 0;
    encoding_ = 0;
    frames_ = 0;
    drained_ = false;
}

ssize_t Mp3Stream::readBytes(void* self, void* buffer, std::size_t size) {
    Mp3Stream& stream = *static_cast<Mp3Stream*>(self);
    const std::size_t count = std::min(size, stream.bytes_.size() - stream.readAt_);
    std::memcpy(buffer, stream.bytes_.data() + stream.readAt_, count);
    stream.readAt_ += count;
    return static_cast<ssize_t>(count);
}

off_t Mp3Stream::seekBytes(void* self, off_t offset, int whence) {
    Mp3Stream& stream = *static_cast<Mp3Stream*>(self);
    off_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<off_t>(stream.readAt_);
    if (whence == SEEK_END) base = static_cast<off_t>(stream.bytes_.size());
    const off_t target = base + offset;
    if (target < 0 || target > static_cast<off_t>(stream.bytes_.size())) return -1;
    stream.readAt_ = static_cast<std::size_t>(target);
    return target;
}

HResult Mp3Stream::open(std::vector<std::uint8_t> file) {
    if (decoder_ != nullptr) return kWrongState;
    const HResult result = openFile(std::move(file));
    if (failed(result)) close();
    return result;
}

HResult Mp3Stream::openFile(std::vector<std::uint8_t> file) {
    // The decoder would play a cut-short MP3 up to the cut; it must not load at all.
    if (isTruncatedMp3(file.data(), file.size())) return kEndOfFile;
    // Only an MP3 stream reaches the decoder, without the ID3v2 tag: the tag
    // holds no sound, and a damaged one must not send the decoder searching.
    const std::size_t tag = id3v2Size(file.data(), file.size());
    if (tag >= file.size() || !startsWithMp3Frame(file.data() + tag, file.size() - tag)) {
        return kUnsupportedStream;
    }
    file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(tag));
    bytes_ = std::move(file);
    if (!decoderLibraryReady()) return kFailed;
    if (!openDecoder()) return decoder_ == nullptr ? kOutOfMemory : kUnsupportedStream;
    // Every frame header once, nothing decoded: the exact length, and with it
    // what the sound may cost, before a single sample is made.
    if (mpg123_scan(decoder_) != MPG123_OK) return kUnsupportedStream;
    const off_t samples = mpg123_length(decoder_);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (samples <= 0 || mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK ||
        rate <= 0) {
        return kUnsupportedStream;
    }
    if (static_cast<std::uint64_t>(samples) > std::uint64_t{kMaxSeconds} * rate) {
        return kStreamTooLong;
    }
    frames_ = static_cast<std::uint32_t>(static_cast<std::uint64_t>(samples) * kOutputRate / rate);
    // Opened afresh: what the walk learnt about the stream's end would change
    // how its last frame is cut, and it must sound as it always did.
    if (!restart()) return kUnsupportedStream;
    // The first samples must decode, or the file holds no sound at all.
    std::uint8_t probe[kOutputFrameBytes * 64];
    if (read(probe, sizeof probe) < kOutputFrameBytes) return kUnsupportedStream;
    return restart() ? kOk : kUnsupportedStream;
}

// A new decoder reading the stream from its first byte. A decoder closed and
// opened again keeps the last frames it decoded, and the first frame of a
// damaged stream can reach back into them: a replay would not sound like the
// first play.
bool Mp3Stream::openDecoder() {
    if (decoder_ != nullptr) mpg123_delete(decoder_);
    readAt_ = 0;
    decoder_ = mpg123_new(nullptr, nullptr);
    return decoder_ != nullptr && configureDecoder(decoder_) &&
           mpg123_replace_reader_handle(decoder_, readBytes, seekBytes, nullptr) == MPG123_OK &&
           mpg123_open_handle(decoder_, this) == MPG123_OK;
}

// From the first byte, as when the file was opened. A seek to sample 0 is not
// the same: in a damaged stream each one can land a little further on, until a
// replay is silent.
bool Mp3Stream::restart() {
    drained_ = false;
    return openDecoder() && startConverter();
}

// For the format the decoder reports now. A converter already made for that
// format (every replay's case) is emptied and kept rather than made again.
bool Mp3Stream::startConverter() {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        return false;
    }
    if (converter_ != nullptr && rate == rate_ && channels == channels_ && encoding == encoding_) {
        SDL_AudioStreamClear(converter_);
        return true;
    }
    if (converter_ != nullptr) SDL_FreeAudioStream(converter_);
    rate_ = rate;
    channels_ = channels;
    encoding_ = encoding;
    converter_ = SDL_NewAudioStream(sdlFormat(encoding), static_cast<Uint8>(channels),
                                    static_cast<int>(rate), AUDIO_S16SYS, 2, kOutputRate);
    return converter_ != nullptr;
}

void Mp3Stream::seek(std::uint32_t frame) {
    // Every replay starts here, so the start must sound the same each time.
    if (frame == 0) {
        if (!restart()) drained_ = true;  // what could not reopen plays as silence
        return;
    }
    const std::uint64_t sample = std::uint64_t{frame} * rate_ / kOutputRate;
    mpg123_seek(decoder_, static_cast<off_t>(sample), SEEK_SET);
    SDL_AudioStreamClear(converter_);
    drained_ = false;
}

bool Mp3Stream::decodeMore() {
    if (drained_) return false;
    std::uint8_t block[1024 * kOutputFrameBytes];  // what the mixer decodes at a time
    std::size_t done = 0;
    const int result = mpg123_read(decoder_, block, sizeof block, &done);
    if (result == MPG123_NEW_FORMAT && startConverter()) return true;
    if (done > 0) SDL_AudioStreamPut(converter_, block, static_cast<int>(done));
    if (result != MPG123_OK) {
        // The end, or damage the decoder cannot get past: what it made still plays.
        SDL_AudioStreamFlush(converter_);
        drained_ = true;
    }
    return true;
}

int Mp3Stream::read(std::uint8_t* out, int len) {
    int done = 0;
    while (done < len) {
        const int got = SDL_AudioStreamGet(converter_, out + done, len - done);
        if (got > 0) {
            done += got;
        } else if (got < 0 || !decodeMore()) {
            break;
        }
    }
    return done;
}

}  // namespace platform
