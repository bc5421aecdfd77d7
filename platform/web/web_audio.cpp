// Sound playback through Web Audio, behind the filter graphs of
// platform/media.h. Each graph is one channel of its own (page/loader.js
// keeps them): its file is decoded by the browser, and it plays, stops and
// seeks without touching any other. The browser lets sound start only after
// the player's first key or click; until then the graphs run silently.
#include <emscripten.h>

#include <deque>
#include <memory>
#include <new>

#include "platform/files.h"
#include "platform/graph_interfaces.h"
#include "platform/media.h"
#include "platform/window.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, openChannel, (), { return Module.sound.open(); });
// clang-format on
// clang-format off
EM_JS(void, closeChannel, (int channel), { Module.sound.close(channel); });
// clang-format on
// clang-format off
EM_JS(void, loadChannel, (int channel, const std::uint8_t* bytes, int length, const char* name),
      { Module.sound.load(channel, HEAPU8.slice(bytes, bytes + length), UTF8ToString(name)); });
// clang-format on
// clang-format off
EM_JS(void, playChannel, (int channel), { Module.sound.play(channel); });
// clang-format on
// clang-format off
EM_JS(void, stopChannel, (int channel), { Module.sound.stop(channel); });
// clang-format on
// clang-format off
EM_JS(void, seekChannel, (int channel, double seconds), { Module.sound.seek(channel, seconds); });
// clang-format on
// clang-format off
EM_JS(void, setChannelsVolume, (double gain), { Module.sound.setVolume(gain); });
// clang-format on

class GraphState;
GraphState* graphs[64];

class GraphState {
  public:
    explicit GraphState(int channel) : channel_(channel) { graphs[channel_] = this; }
    ~GraphState() {
        graphs[channel_] = nullptr;
        closeChannel(channel_);
    }
    GraphState(const GraphState&) = delete;
    GraphState& operator=(const GraphState&) = delete;

    HResult renderFile(const wchar_t* path) {
        if (loaded_) return kWrongState;
        std::vector<std::uint8_t> bytes;
        const HResult read = readDataFile(path, bytes);
        if (failed(read)) return read;
        loadChannel(channel_, bytes.data(), static_cast<int>(bytes.size()),
                    nativeFilePath(path).c_str());
        loaded_ = true;
        return kOk;
    }
    HResult run() {
        if (loaded_) playChannel(channel_);
        return kOk;
    }
    HResult stop() {
        if (loaded_) stopChannel(channel_);
        return kOk;
    }
    HResult seek(ReferenceTime position) {
        if (position < 0) return kInvalidArgument;
        seekChannel(channel_, static_cast<double>(position) / 1e7);
        return kOk;
    }
    HResult setNotifyWindow(WindowHandle window, std::uint32_t message, LParam instanceData) {
        window_ = window;
        message_ = message;
        instanceData_ = instanceData;
        return kOk;
    }
    // Nothing can wait in a page: an event either is queued or is not.
    HResult getEvent(std::int32_t* code, LParam* param1, LParam* param2, std::uint32_t) {
        if (code == nullptr || param1 == nullptr || param2 == nullptr) return kNullPointer;
        if (events_.empty()) return kAborted;
        *code = events_.front();
        *param1 = 0;
        *param2 = 0;
        events_.pop_front();
        return kOk;
    }
    void reportEnd() {
        if (events_.size() < 8) events_.push_back(kStreamComplete);
        if (window_ != nullptr) PostWindowMessage(window_, message_, 0, instanceData_);
    }

  private:
    int channel_;
    bool loaded_ = false;
    std::deque<std::int32_t> events_;
    WindowHandle window_ = nullptr;
    std::uint32_t message_ = 0;
    LParam instanceData_ = 0;
};

}  // namespace

// A channel has played to its end (from page/loader.js).
extern "C" EMSCRIPTEN_KEEPALIVE void skyrailSoundEnded(int channel) {
    if (channel >= 0 && channel < 64 && graphs[channel] != nullptr) graphs[channel]->reportEnd();
}

HResult CreateFilterGraph(GraphBuilder** graph) {
    if (graph == nullptr) return kNullPointer;
    *graph = nullptr;
    const int channel = openChannel();
    if (channel < 0 || channel >= 64) return kFailed;
    std::shared_ptr<GraphState> state;
    try {
        state = std::make_shared<GraphState>(channel);
    } catch (const std::bad_alloc&) {
        closeChannel(channel);
        return kOutOfMemory;
    }
    *graph = new (std::nothrow) ForwardingGraph<GraphState>(std::move(state));
    return *graph != nullptr ? kOk : kOutOfMemory;
}

void SetOutputVolume(int percent) {
    setChannelsVolume(static_cast<double>(percent < 0 ? 0 : percent > 100 ? 100 : percent) / 100.0);
}

}  // namespace platform
