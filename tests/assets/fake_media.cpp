/*
 * A fake media backend: CreateFilterGraph returns a FakeGraph, whose control, seeking and events
 * objects write every call and destruction as a text line into mediaCalls, tagged with the file
 * name RenderFile received. Tests queue event codes per file name with queueMediaEvent, and
 * FakeEvents::GetEvent hands them out first in, first out. resetFakeMedia clears both the log and
 * the queues. Objects are tagged with the name the graph holds when they are queried, which is
 * empty before RenderFile.
 */
#include "tests/assets/fake_media.h"

#include <deque>
#include <map>
#include <memory>

#include "platform/files.h"
#include "platform/media.h"

using namespace platform;

// This log is shared with tests through the header; it holds lines such as "run a.mp3" in call
// order.
std::vector<std::string> mediaCalls;

namespace {

// The queues are keyed by the bare file name, for example "a.mp3", the same tag the fakes log
// under.
std::map<std::string, std::deque<int>> pendingEvents;

void log(const std::string& call) {
    mediaCalls.push_back(call);
}

class FakeControl final : public MediaControl {
  public:
    explicit FakeControl(std::string name) : name_(std::move(name)) {}
    ~FakeControl() override { log("release control " + name_); }
    HResult Run() override {
        log("run " + name_);
        return kOk;
    }
    HResult Stop() override {
        log("stop " + name_);
        return kOk;
    }

  private:
    std::string name_;
};

class FakeSeeking final : public MediaSeeking {
  public:
    explicit FakeSeeking(std::string name) : name_(std::move(name)) {}
    ~FakeSeeking() override { log("release seeking " + name_); }
    HResult SetPositions(ReferenceTime* current, std::uint32_t, ReferenceTime*,
                         std::uint32_t) override {
        log("seek " + name_ + " " + std::to_string(*current));
        return kOk;
    }

  private:
    std::string name_;
};

class FakeEvents final : public MediaEventEx {
  public:
    explicit FakeEvents(std::string name) : name_(std::move(name)) {}
    ~FakeEvents() override { log("release events " + name_); }
    HResult SetNotifyWindow(WindowHandle window, std::uint32_t message,
                            LParam instanceData) override {
        // The window shows only as " window " or " none "; the message number and instanceData
        // follow in decimal, which lets tests compare instanceData with an entry's address.
        log("notify " + name_ + (window != nullptr ? " window " : " none ") +
            std::to_string(message) + " " + std::to_string(instanceData));
        return kOk;
    }
    HResult GetEvent(std::int32_t* code, LParam* param1, LParam* param2, std::uint32_t) override {
        std::deque<int>& queue = pendingEvents[name_];
        // An empty queue returns kAborted and leaves the outputs untouched, and no "event" line is
        // logged.
        if (queue.empty()) return kAborted;
        *code = queue.front();
        *param1 = *param2 = 0;
        queue.pop_front();
        log("event " + name_ + " " + std::to_string(*code));
        return kOk;
    }
    HResult FreeEventParams(std::int32_t code, LParam, LParam) override {
        log("free " + name_ + " " + std::to_string(code));
        return kOk;
    }

  private:
    std::string name_;
};

class FakeGraph final : public GraphBuilder {
  public:
    ~FakeGraph() override { log("release graph " + name_); }
    HResult RenderFile(const wchar_t* file, const wchar_t*) override {
        const std::string path = nativeFilePath(file);
        // Only the part after the last '/' is kept, so "sound\\b.mp3" logs as "b.mp3". With no
        // '/', npos + 1 wraps to 0 and the whole path is kept.
        name_ = path.substr(path.rfind('/') + 1);
        log("render " + name_);
        // The rfind at position 0 is a prefix test: any name starting with "bad" fails to render,
        // which lets tests exercise a failed load.
        return name_.rfind("bad", 0) == 0 ? kUnsupportedStream : kOk;
    }
    HResult QueryControl(MediaControl** out) override {
        *out = new FakeControl(name_);
        return kOk;
    }
    HResult QuerySeeking(MediaSeeking** out) override {
        *out = new FakeSeeking(name_);
        return kOk;
    }
    HResult QueryEvents(MediaEventEx** out) override {
        log("query events " + name_);
        *out = new FakeEvents(name_);
        return kOk;
    }

  private:
    std::string name_;
};

}  // namespace

// The caller owns the new graph; its destructor logs "release graph" with the rendered name.
HResult platform::CreateFilterGraph(GraphBuilder** graph) {
    *graph = new FakeGraph();
    return kOk;
}

void queueMediaEvent(const std::string& file, int code) {
    pendingEvents[file].push_back(code);
}

void resetFakeMedia() {
    mediaCalls.clear();
    pendingEvents.clear();
}
