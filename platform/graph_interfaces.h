// The interfaces of platform/media.h over one shared graph state, for a
// backend whose state does the work: each owner releases its own interface,
// and the state goes with the last of them. State provides renderFile, run,
// stop, seek, setNotifyWindow and getEvent with the interfaces' results.
#pragma once

#include <memory>
#include <new>

#include "platform/media.h"

namespace platform {

// Control, Seeking and Events are separate heap objects. Each holds its own shared_ptr to the
// State, so releasing the graph or any one wrapper leaves the others working. The State is
// destroyed with the last shared_ptr.
template <class State>
class ForwardingGraph final : public GraphBuilder {
    using Shared = std::shared_ptr<State>;

    class Control final : public MediaControl {
      public:
        explicit Control(Shared state) : state_(std::move(state)) {}
        HResult Run() override { return state_->run(); }
        HResult Stop() override { return state_->stop(); }

      private:
        Shared state_;
    };

    class Seeking final : public MediaSeeking {
      public:
        explicit Seeking(Shared state) : state_(std::move(state)) {}
        // The stop position can never be moved. A no-positioning current flag succeeds as a no-op
        // before current is checked for null. Only an absolute current position reaches the State.
        HResult SetPositions(ReferenceTime* current, std::uint32_t currentFlags, ReferenceTime*,
                             std::uint32_t stopFlags) override {
            if (stopFlags != kNoPositioning) return kInvalidArgument;
            if (currentFlags == kNoPositioning) return kOk;
            if (currentFlags != kAbsolutePositioning) return kInvalidArgument;
            if (current == nullptr) return kNullPointer;
            return state_->seek(*current);
        }

      private:
        Shared state_;
    };

    class Events final : public MediaEventEx {
      public:
        explicit Events(Shared state) : state_(std::move(state)) {}
        HResult SetNotifyWindow(WindowHandle window, std::uint32_t message,
                                LParam instanceData) override {
            return state_->setNotifyWindow(window, message, instanceData);
        }
        // The timeout is handed on unchanged, so whether and how long GetEvent waits is decided by
        // the State.
        HResult GetEvent(std::int32_t* code, LParam* param1, LParam* param2,
                         std::uint32_t timeoutMs) override {
            return state_->getEvent(code, param1, param2, timeoutMs);
        }
        // Events carry no allocated parameters.
        HResult FreeEventParams(std::int32_t, LParam, LParam) override { return kOk; }

      private:
        Shared state_;
    };

    // Allocation does not throw, so running out of memory becomes kOutOfMemory. Each call makes a
    // new wrapper, so two calls give two objects sharing one State.
    template <class Wrapper, class Interface>
    HResult handOut(Interface** out) {
        if (out == nullptr) return kNullPointer;
        *out = new (std::nothrow) Wrapper(state_);
        return *out != nullptr ? kOk : kOutOfMemory;
    }

  public:
    explicit ForwardingGraph(Shared state) : state_(std::move(state)) {}
    // The second argument is ignored. A null file is refused before the State sees it.
    HResult RenderFile(const wchar_t* file, const wchar_t*) override {
        if (file == nullptr) return kNullPointer;
        return state_->renderFile(file);
    }
    HResult QueryControl(MediaControl** out) override { return handOut<Control>(out); }
    HResult QuerySeeking(MediaSeeking** out) override { return handOut<Seeking>(out); }
    HResult QueryEvents(MediaEventEx** out) override { return handOut<Events>(out); }

  private:
    Shared state_;
};

}  // namespace platform
