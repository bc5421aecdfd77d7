// Filter graphs on the mixer: each graph's GraphState holds one mixer channel.
#include <memory>
#include <new>

#include "platform/graph_interfaces.h"
#include "platform/media.h"
#include "platform/media/graph_state.h"

namespace platform {

HResult CreateFilterGraph(GraphBuilder** graph) {
    if (graph == nullptr) return kNullPointer;
    *graph = nullptr;
    std::shared_ptr<GraphState> state;
    try {
        state = std::make_shared<GraphState>();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    const HResult opened = state->open();
    if (failed(opened)) return opened;
    *graph = new (std::nothrow) ForwardingGraph<GraphState>(std::move(state));
    return *graph != nullptr ? kOk : kOutOfMemory;
}

}  // namespace platform
