#include "platform/media/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cstdio>

#include "platform/media.h"
#include "platform/stderr_capture.h"

namespace platform {

namespace {

constexpr int kChannels = 32;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency

ChannelSource* sources[kChannels] = {};
int channelsTaken = 0;
int outputVolume = 100;

void applyOutputVolume() {
    Mix_MasterVolume(outputVolume * MIX_MAX_VOLUME / 100);
}

// Every channel plays this silence, looping, and an effect on the channel
// overwrites it with the source's sound. The mixer then mixes it exactly as it
// would a chunk decoded in full, while only a buffer's worth is ever decoded.
std::uint8_t silence[kChunkFrames * kOutputFrameBytes] = {};
Mix_Chunk carrier = {0, silence, sizeof silence, MIX_MAX_VOLUME};

// Audio thread, with the mixer locked.
void fillFromSource(int, void* stream, int len, void* source) {
    static_cast<ChannelSource*>(source)->fill(static_cast<std::uint8_t*>(stream), len);
}

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format changes allowed: every source writes exactly this format.
    if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Once per run, however often the output opens again.
void sayNoSoundDevice() {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr, "%s: no sound device: the game plays silently\n",
                 program_invocation_short_name);
}

bool openOutput() {
    // Each driver that finds no device says so in lines of its own library.
    StderrCapture probe;
    bool opened = openMixer();
    if (opened) {
        probe.passOn();
    } else {
        probe.drop();
        sayNoSoundDevice();
        // No sound device (a server, a CI box): play silently instead.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = openMixer();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!opened) return false;
    Mix_AllocateChannels(kChannels);
    applyOutputVolume();  // each opening starts at full volume
    return true;
}

void closeOutput() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

int acquireChannel(ChannelSource* source) {
    int channel = 0;
    while (channel < kChannels && sources[channel] != nullptr) ++channel;
    if (channel == kChannels) return -1;
    if (channelsTaken == 0 && !openOutput()) return -1;
    ++channelsTaken;
    sources[channel] = source;
    return channel;
}

void releaseChannel(int channel) {
    haltChannel(channel);
    sources[channel] = nullptr;
    if (--channelsTaken == 0) closeOutput();
}

void playChannel(int channel) {
    haltChannel(channel);
    Mix_RegisterEffect(channel, fillFromSource, nullptr, sources[channel]);
    Mix_PlayChannel(channel, &carrier, -1);
}

void haltChannel(int channel) {
    // Halting a playing channel drops its effect; one left on a channel that
    // never started must not be doubled by the next play.
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
}

void SetOutputVolume(int percent) {
    outputVolume = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (channelsTaken > 0) applyOutputVolume();
}

}  // namespace platform
