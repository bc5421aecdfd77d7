// Sound graphs that play in silence and write down what they were asked to
// play: enough for the sound bank to run unchanged in the tests and tools.
#include <algorithm>
#include <memory>
#include <mutex>
#include <new>

#include "platform/headless/headless.h"
#include "platform/media.h"
#include "platform/timer.h"

namespace platform {

namespace {

// What the four interfaces of one graph share.
struct SilentStream {
    // Set by the one RenderFile the graph accepts; finishSound compares it with the name it is
    // given.
    std::wstring name;
    // Makes a second RenderFile on the same graph fail with kWrongState.
    bool rendered = false;
    // Guards the notification and event fields: finishSound may come from any thread.
    std::mutex lock;
    // The window finish posts to; null means an end is only queued for GetEvent.
    WindowHandle notifyWindow = nullptr;
    std::uint32_t notifyMessage = 0;
    LParam instanceData = 0;
    // Ends not yet taken by GetEvent. Each finish adds one, so two finishSound calls before a
    // GetEvent yield two kStreamComplete events.
    int pendingEnds = 0;

    // The message carries wParam 0 and the instance data as lParam. It is posted while the stream
    // lock is held, so a concurrent SetNotifyWindow cannot change the target mid-post.
    void finish() {
        std::lock_guard hold(lock);
        ++pendingEnds;
        if (notifyWindow != nullptr) {
            PostWindowMessage(notifyWindow, notifyMessage, 0, instanceData);
        }
    }
};
using Stream = std::shared_ptr<SilentStream>;

// Guards streams and played.
std::mutex registryLock;
// Held weakly so the registry never keeps a stream alive; expired entries are pruned on each
// CreateFilterGraph.
std::vector<std::weak_ptr<SilentStream>> streams;
std::vector<headless::PlayedSound> played;
std::function<void(std::wstring_view)> playListener;

// Each interface holds the stream; the stream goes with the last of them.
class SilentControl final : public MediaControl {
  public:
    explicit SilentControl(Stream stream) : stream_(std::move(stream)) {}
    // With a listener set, the run goes only to the listener and the list is left untouched.
    // Otherwise the start time is read and recorded under the registry lock.
    HResult Run() override {
        if (playListener) {
            playListener(stream_->name);
            return kOk;
        }
        std::lock_guard hold(registryLock);
        played.push_back({stream_->name, timeGetTime()});
        return kOk;
    }
    HResult Stop() override { return kOk; }

  private:
    Stream stream_;
};

class SilentSeeking final : public MediaSeeking {
  public:
    explicit SilentSeeking(Stream stream) : stream_(std::move(stream)) {}
    // Only checks arguments: moving the stop position is refused, and an absolute current position
    // must not be null. No position is kept, so every accepted call changes nothing.
    HResult SetPositions(ReferenceTime* current, std::uint32_t currentFlags, ReferenceTime*,
                         std::uint32_t stopFlags) override {
        if (stopFlags != kNoPositioning) return kInvalidArgument;
        if (currentFlags == kAbsolutePositioning && current == nullptr) {
            return kNullPointer;
        }
        return kOk;
    }

  private:
    Stream stream_;
};

class SilentEvents final : public MediaEventEx {
  public:
    explicit SilentEvents(Stream stream) : stream_(std::move(stream)) {}
    HResult SetNotifyWindow(WindowHandle window, std::uint32_t message,
                            LParam instanceData) override {
        std::lock_guard hold(stream_->lock);
        stream_->notifyWindow = window;
        stream_->notifyMessage = message;
        stream_->instanceData = instanceData;
        return kOk;
    }
    // Ends are queued by finishSound, so there is never anything to wait for.
    HResult GetEvent(std::int32_t* code, LParam* param1, LParam* param2, std::uint32_t) override {
        if (code == nullptr || param1 == nullptr || param2 == nullptr) return kNullPointer;
        std::lock_guard hold(stream_->lock);
        // With no end pending this returns kAborted at once; the timeout is ignored.
        if (stream_->pendingEnds == 0) return kAborted;
        --stream_->pendingEnds;
        *code = kStreamComplete;
        *param1 = 0;
        *param2 = 0;
        return kOk;
    }
    HResult FreeEventParams(std::int32_t, LParam, LParam) override { return kOk; }

  private:
    Stream stream_;
};

// Each call makes a new interface object holding another reference to the same stream.
template <class Interface>
HResult handOut(const Stream& stream, auto** out) {
    if (out == nullptr) return kNullPointer;
    *out = new (std::nothrow) Interface(stream);
    return *out != nullptr ? kOk : kOutOfMemory;
}

class SilentGraph final : public GraphBuilder {
  public:
    explicit SilentGraph(Stream stream) : stream_(std::move(stream)) {}
    HResult RenderFile(const wchar_t* file, const wchar_t*) override {
        if (file == nullptr) return kNullPointer;
        // A graph renders exactly one name, which cannot be replaced afterwards.
        if (stream_->rendered) return kWrongState;
        stream_->name = file;
        stream_->rendered = true;
        return kOk;
    }
    HResult QueryControl(MediaControl** out) override {
        return handOut<SilentControl>(stream_, out);
    }
    HResult QuerySeeking(MediaSeeking** out) override {
        return handOut<SilentSeeking>(stream_, out);
    }
    HResult QueryEvents(MediaEventEx** out) override { return handOut<SilentEvents>(stream_, out); }

  private:
    Stream stream_;
};

}  // namespace

// The stream is registered before the graph is allocated. If the allocation fails, the last strong
// reference is dropped on return, and the entry expires and is pruned by a later call.
HResult CreateFilterGraph(GraphBuilder** graph) {
    if (graph == nullptr) return kNullPointer;
    Stream stream = std::make_shared<SilentStream>();
    {
        std::lock_guard hold(registryLock);
        std::erase_if(streams, [](const auto& entry) { return entry.expired(); });
        streams.push_back(stream);
    }
    *graph = new (std::nothrow) SilentGraph(std::move(stream));
    return *graph != nullptr ? kOk : kOutOfMemory;
}

// Nothing is heard, so there is nothing to make louder or softer.
void SetOutputVolume(int) {}

namespace headless {

// Returns a copy, so the caller can read it while later runs keep being recorded.
std::vector<PlayedSound> playedSounds() {
    std::lock_guard hold(registryLock);
    return played;
}

void clearPlayedSounds() {
    std::lock_guard hold(registryLock);
    played.clear();
}

void setPlayListener(std::function<void(std::wstring_view name)> listener) {
    playListener = std::move(listener);
}

// Strong references are collected under the registry lock, and finish runs only after that lock is
// released. Every live stream whose rendered name matches is finished, including one whose graph
// is gone but whose interfaces remain; if none match, nothing happens.
void finishSound(std::wstring_view name) {
    std::vector<Stream> finished;
    {
        std::lock_guard hold(registryLock);
        for (const auto& entry : streams) {
            if (Stream stream = entry.lock(); stream != nullptr && stream->name == name) {
                finished.push_back(std::move(stream));
            }
        }
    }
    for (const Stream& stream : finished) stream->finish();
}

}  // namespace headless

}  // namespace platform
