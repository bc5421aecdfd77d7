// The one SDL2_mixer output every graph plays through: opened when the first
// channel is taken and closed when the last is given back. Where no sound
// output can be opened, SDL's silent dummy output stands in, so files are
// still checked and played in time. Channels are taken, played and given back
// on one thread.
#pragma once

#include <cstdint>

namespace platform {

// What a channel plays, asked for on the audio thread, a buffer at a time.
class ChannelSource {
  public:
    // The next len bytes of output; silence once the sound has ended.
    virtual void fill(std::uint8_t* out, int len) = 0;

  protected:
    ~ChannelSource() = default;
};

// The output format every source writes; the output converts it for the device.
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputFrameBytes = 4;  // 16-bit samples, two channels

// A free mixer channel playing from source, or -1 when no output opens or
// every channel is taken.
int acquireChannel(ChannelSource* source);
// Halts the channel and gives it back; its source is asked for nothing more.
void releaseChannel(int channel);
// Starts the channel, which asks its source for sound until halted. What it
// played before is cut off.
void playChannel(int channel);
// Halts the channel. Once this returns the source is not being asked, and is
// not asked again before the next playChannel.
void haltChannel(int channel);

}  // namespace platform
