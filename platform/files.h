// Reading the game's data files for the imaging and media backends. File names
// come as the game writes them ("images\back01.png": backslash separators,
// relative to the data folder).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/utf8.h"

namespace platform {

// Why a data file could not be read, as the Win32 errors they stand for.
inline constexpr HResult kFileNotFound = static_cast<HResult>(0x80070002u);
inline constexpr HResult kAccessDenied = static_cast<HResult>(0x80070005u);
inline constexpr HResult kEndOfFile = static_cast<HResult>(0x80070026u);  // cut short
inline constexpr HResult kNotAFile = static_cast<HResult>(0x800700DEu);   // no regular file
inline constexpr HResult kFileTooLarge = static_cast<HResult>(0x800700DFu);

// Larger than any picture or sound of the game; such files are refused unread.
// The number stored most significant byte first at p, as PNG chunks and ID3
// tags store their sizes.
inline std::uint32_t readBigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

inline constexpr std::size_t kMaxDataFileBytes = std::size_t{1} << 28;

// The folder relative names are read from, chosen once at start-up; empty
// means the current directory, as the game was written for.
inline std::string dataFolder;

// The path the C library opens: UTF-8, with '/' for every backslash, under
// the data folder unless it is absolute.
inline std::string nativeFilePath(const wchar_t* path) {
    std::string native = toUtf8(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    if (!dataFolder.empty() && !native.empty() && native.front() != '/') {
        native = dataFolder + "/" + native;
    }
    return native;
}

// The whole file into bytes: kOk, or kFileNotFound, kAccessDenied (also
// for a read that fails), kNotAFile (a folder, FIFO, device or socket:
// never opened for reading, so nothing can block), kFileTooLarge or
// kOutOfMemory.
HResult readDataFile(const wchar_t* path, std::vector<std::uint8_t>& bytes);

}  // namespace platform
