#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/files.h"
#include "platform/media.h"
#include "platform/media/mp3_stream.h"
#include "platform/window.h"
#include "tools/fuzz/fuzz_checks.h"
#include "tools/fuzz/memory_file.h"
#include "tools/fuzz/owned.h"

using namespace platform;

namespace {

Owned<GraphBuilder> newGraph() {
    GraphBuilder* graph = nullptr;
    return Owned<GraphBuilder>(succeeded(CreateFilterGraph(&graph)) ? graph : nullptr);
}

// The sound output opens with the first graph and closes with the last; one
// graph held for the whole run keeps it open, so each input costs a decode,
// not a device start.
bool keepOutputOpen() {
    static const Owned<GraphBuilder> keeper = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return newGraph();
    }();
    return keeper != nullptr;
}

// A loaded sound plays from a seek past its end, from its start and from a
// point inside, as the sound bank's replays do.
std::string checkPlayback(GraphBuilder& graph) {
    MediaControl* controlOut = nullptr;
    MediaSeeking* seekingOut = nullptr;
    if (failed(graph.QueryControl(&controlOut))) return "no control on a loaded graph";
    const Owned<MediaControl> control(controlOut);
    if (failed(graph.QuerySeeking(&seekingOut))) return "no seeking on a loaded graph";
    const Owned<MediaSeeking> seeking(seekingOut);
    for (ReferenceTime position :
         {std::numeric_limits<ReferenceTime>::max(), ReferenceTime{0}, ReferenceTime{10000}}) {
        if (failed(
                seeking->SetPositions(&position, kAbsolutePositioning, nullptr, kNoPositioning)) ||
            failed(control->Run())) {
            return "a loaded sound did not seek and play";
        }
    }
    return failed(control->Stop()) ? "a playing sound did not stop" : "";
}

// Sounds are decoded as they play, so the check decodes an accepted one to its
// end, and then its start again as every replay does: it must sound the same.
std::string checkDecodesAndReplays(const std::uint8_t* data, std::size_t size) {
    Mp3Stream stream;
    if (failed(stream.open(std::vector<std::uint8_t>(data, data + size)))) {
        return "the stream of a sound RenderFile took does not open";
    }
    std::uint8_t first[4096];
    std::uint8_t block[4096];
    const int firstBytes = stream.read(first, sizeof first);  // never negative
    std::uint64_t bytes = static_cast<std::uint64_t>(firstBytes);
    int got;
    while ((got = stream.read(block, sizeof block)) > 0) bytes += static_cast<std::uint64_t>(got);
    if (bytes == 0) return "an accepted sound decodes to nothing";
    stream.seek(0);
    const int againBytes = stream.read(block, sizeof block);
    if (againBytes != firstBytes ||
        std::memcmp(block, first, static_cast<std::size_t>(firstBytes)) != 0) {
        return "a replay from the start sounds unlike the first play";
    }
    return "";
}

}  // namespace

FuzzOutcome checkSound(const std::uint8_t* data, std::size_t size) {
    FuzzOutcome outcome;
    const std::wstring path = writeMemoryFile(data, size);
    const Owned<GraphBuilder> graph = keepOutputOpen() ? newGraph() : nullptr;
    if (graph == nullptr || path.empty()) {
        outcome.fault = "cannot set up the sound output and the input file";
        return outcome;
    }
    const HResult rendered = graph->RenderFile(path.c_str(), nullptr);
    if (failed(rendered)) {
        if (rendered != kUnsupportedStream && rendered != kEndOfFile &&
            rendered != kStreamTooLong && rendered != kOutOfMemory) {
            outcome.fault = "RenderFile failed with an unexpected code";
        }
        return outcome;
    }
    outcome.accepted = true;
    if (graph->RenderFile(path.c_str(), nullptr) != kWrongState) {
        outcome.fault = "a second RenderFile on a loaded graph did not fail";
        return outcome;
    }
    outcome.fault = checkPlayback(*graph);
    if (outcome.fault.empty()) outcome.fault = checkDecodesAndReplays(data, size);
    return outcome;
}
