// Start-up loading of the two pictures and the six sounds, and the bitmaps
// made from the pictures whenever the device resources are built.
#pragma once

#include <string_view>

#include "platform/imaging.h"
#include "platform/render.h"

// The imaging factory the loader decodes with. It lives here, with its one
// user; the application shell creates and releases it (createWicFactory,
// releaseWicFactory) in its place in start-up and teardown.
extern platform::ImagingFactory* wicFactory;

// The sound files and the aliases the sound bank keeps them under, in loading
// order: a failure stops at the failing file.
struct SoundFile {
    const wchar_t* path;
    const wchar_t* alias;
};
inline constexpr SoundFile kSoundFiles[] = {
    {L"sound\\bgm01.mp3", L"bgm001"}, {L"sound\\bgm02.mp3", L"bgm002"},
    {L"sound\\bgm03.mp3", L"bgm003"}, {L"sound\\bom2.mp3", L"hit"},
    {L"sound\\SHOT.mp3", L"pow"},     {L"sound\\Loc2.mp3", L"loc"},
};
// The alias the file at path is loaded under; empty for any other path.
inline std::wstring_view soundAliasOf(std::wstring_view path) {
    for (const SoundFile& file : kSoundFiles) {
        if (path == file.path) return file.alias;
    }
    return {};
}

// Frame 0 of each picture, decoded once at start-up and released at teardown,
// so a rebuild of the device resources never reads the files again.
extern platform::ImageFrame* backgroundImage;
extern platform::ImageFrame* shipImage;

// Loads every picture, then every sound into the sound bank. On the first
// failure of either group shows its message box, loads nothing further and
// returns false. The two pictures decode side by side, with the outcome of
// loading them in order.
bool loadAssets();

// Decodes frame 0 of the file into *image. Throws the integer -1 on any
// failure and leaves *image untouched.
void loadImage(const wchar_t* path, platform::ImageFrame** image);

// A bitmap of image for target; 0 or the code of the step that failed.
platform::HResult createBitmapFromImage(platform::ImageFrame* image, platform::RenderTarget* target,
                                        platform::Bitmap** bitmap);
