/*
 * Keeps one filter graph per sound in a map keyed by alias, and plays, stops, replays, loops and
 * releases the sounds through it. soundLoad builds the graph, queries its control and seeking
 * interfaces and inserts the entry; on any failure it releases what it built and throws -1. A
 * looping play attaches an event interface that posts the entry's address to the window, and
 * onGraphEvent maps that address back to an entry to restart it at the end of the stream.
 */
#include "assets/sound_bank.h"

#include "assets/load_failure.h"
#include "platform/com.h"

using namespace platform;

SoundBank soundBank;

namespace {

SoundEntry* findEntry(std::wstring_view alias) {
    const auto found = soundBank.find(alias);
    return found != soundBank.end() ? &found->second : nullptr;
}

void rewindEntry(SoundEntry& entry) {
    ReferenceTime start = 0;
    // Seeks to time zero and leaves the stop position unchanged.
    entry.seeking->SetPositions(&start, kAbsolutePositioning, nullptr, kNoPositioning);
}

void stopEntry(SoundEntry& entry) {
    entry.control->Stop();
    rewindEntry(entry);
}

void detachEvents(SoundEntry& entry) {
    entry.events->SetNotifyWindow(nullptr, 0, 0);
    entry.events->Release();
    entry.events = nullptr;
}

void playEntry(SoundEntry& entry, int loop, WindowHandle window) {
    if (loop != 0) {
        // Events are queried once per entry, and only when there is a window to receive them; if
        // the query fails, the sound plays once without looping.
        if (entry.events == nullptr && window != nullptr &&
            succeeded(entry.graph->QueryEvents(&entry.events))) {
            entry.events->SetNotifyWindow(window, kGraphEventMessage,
                                          reinterpret_cast<LParam>(&entry));
        }
    } else if (entry.events != nullptr) {
        // A play without loop drops any earlier notifications, so the sound ends once.
        detachEvents(entry);
    }
    entry.control->Run();
}

// Releases what a load built before it was refused, in the bank's order.
void releasePartialEntry(SoundEntry& entry) {
    if (entry.seeking != nullptr) entry.seeking->Release();
    if (entry.control != nullptr) entry.control->Release();
    // graph is always set here, because the caller returns early when creating it fails.
    entry.graph->Release();
}

}  // namespace

bool soundInit() {
    return succeeded(CoInitialize(nullptr));
}

void soundLoad(const wchar_t* path, std::wstring_view alias) {
    SoundEntry entry;
    HResult result = CreateFilterGraph(&entry.graph);
    if (failed(result)) {
        noteLoadFailure(path, result);
        throw -1;
    }
    result = entry.graph->RenderFile(path, nullptr);
    if (failed(result)) {
        noteLoadFailure(path, result);
        entry.graph->Release();
        throw -1;
    }
    entry.graph->QueryControl(&entry.control);
    entry.graph->QuerySeeking(&entry.seeking);
    // Every later call goes through both; an entry without them would crash the first play.
    if (entry.control == nullptr || entry.seeking == nullptr) {
        noteLoadFailure(path, kOutOfMemory);
        releasePartialEntry(entry);
        throw -1;
    }
    bool inserted = false;
    try {
        // try_emplace leaves the bank unchanged for a taken alias, and an allocation failure is
        // caught and handled the same way.
        inserted = soundBank.try_emplace(std::wstring(alias), entry).second;
    } catch (...) {
    }
    if (!inserted) {
        // A refused insert notes no failure, unlike the load steps above.
        releasePartialEntry(entry);
        throw -1;
    }
}

void soundPlay(std::wstring_view alias, int loop, WindowHandle window) {
    if (SoundEntry* entry = findEntry(alias)) playEntry(*entry, loop, window);
}

void soundStop(std::wstring_view alias) {
    if (SoundEntry* entry = findEntry(alias)) stopEntry(*entry);
}

void (*soundReplayWatcher)(std::wstring_view alias) = nullptr;

void soundReplay(std::wstring_view alias, int loop, WindowHandle window) {
    if (soundReplayWatcher != nullptr) soundReplayWatcher(alias);
    SoundEntry* entry = findEntry(alias);
    if (entry == nullptr) return;
    // Stopping rewinds first, so the replay always starts from the beginning.
    stopEntry(*entry);
    playEntry(*entry, loop, window);
}

void onGraphEvent(LParam entryAddress) {
    // Only an entry still in the bank with notifications attached is acted on:
    // a message queued before a detach or shutdown must not reach a released interface.
    SoundEntry* entry = nullptr;
    for (auto& [alias, candidate] : soundBank) {
        if (reinterpret_cast<LParam>(&candidate) == entryAddress) entry = &candidate;
    }
    if (entry == nullptr || entry->events == nullptr) return;
    std::int32_t code;
    LParam param1, param2;
    // Drains every queued event without waiting and frees each event's parameters.
    while (succeeded(entry->events->GetEvent(&code, &param1, &param2, 0))) {
        entry->events->FreeEventParams(code, param1, param2);
        if (code == kStreamComplete) {
            rewindEntry(*entry);
            entry->control->Run();
        }
    }
}

void soundShutdown() {
    for (auto& [alias, entry] : soundBank) {
        entry.control->Stop();
        entry.control->Release();
        entry.graph->Release();
        entry.seeking->Release();
        if (entry.events != nullptr) detachEvents(entry);
    }
    // Clearing the map drops the entries whose interfaces were just released.
    soundBank.clear();
    CoUninitialize();
}
