// The sound bank: one ready-built player per sound file, kept under a short
// alias. Playing an alias cuts it off and restarts it from the beginning;
// different aliases play at the same time. Everything here runs on the UI thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/imports.h"
#include "platform/media.h"
#include "platform/window.h"

// The private message through which a looping sound reports its end.
inline constexpr std::uint32_t kGraphEventMessage = 0xA70F;

// One loaded file: its graph and the graph's interfaces, each owned once here.
struct SoundEntry {
    platform::GraphBuilder* graph = nullptr;
    platform::MediaControl* control = nullptr;
    platform::MediaSeeking* seeking = nullptr;
    platform::MediaEventEx* events =
        nullptr;  // present only while looping notifications are attached
};

// Aliases compare as exact, case-sensitive code sequences in ascending order.
// std::less<> finds a string_view alias without building a string, so playing
// allocates nothing. An entry keeps its address while it is in the bank, since
// notifications carry it.
using SoundBank = std::map<std::wstring, SoundEntry, std::less<>>;

extern SoundBank soundBank;

// The bank's share of the UI thread's COM initialisations; soundShutdown balances it.
bool soundInit();

// Decodes the file and keeps it under alias. Throws the integer -1 when the
// file cannot be loaded or the alias is taken (the first entry then stays).
void soundLoad(const wchar_t* path, std::wstring_view alias);

// Runs the alias from its current position; loop 1 with a window attaches
// end-of-stream notifications to it, loop 0 detaches them. Unknown aliases are ignored.
void soundPlay(std::wstring_view alias, int loop, platform::WindowHandle window);

// Stops the alias and rewinds it. Unknown aliases are ignored.
void soundStop(std::wstring_view alias);

// soundReplay, the one call the game makes, is declared with the game's imports.

// While set, told of every replay first, known alias or not: a recorded run
// hashes the sounds of a frame with its drawing.
extern void (*soundReplayWatcher)(std::wstring_view alias);

// kGraphEventMessage from the window procedure: lParam is the entry's address.
// A finished looping sound starts again from its beginning.
void onGraphEvent(platform::LParam entryAddress);

// Stops and releases every entry in ascending alias order, empties the bank
// and balances soundInit.
void soundShutdown();
