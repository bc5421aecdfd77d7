// Small PNG files for tests, written with libpng's simplified interface, or
// chunk by chunk where a test needs a file libpng would not write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

enum class PngLayout { Rgba, Rgb, GrayAlpha, PaletteWithAlpha };

// Writes straight RGBA pixels (4 bytes each, row by row) in the given layout;
// the layouts without alpha drop it. Returns the file's bytes.
std::string encodePng(std::uint32_t width, std::uint32_t height,
                      const std::vector<std::uint8_t>& rgba, PngLayout layout = PngLayout::Rgba);

// 8-bit RGBA written chunk by chunk: row y filtered with filters[y % size]
// (0 none, 1 left, 2 up, 3 average, 4 Paeth, anything else as it is), the
// data split into chunks of at most dataChunk bytes, and `extra` (whole
// chunks) placed right after the header. Returns the file's bytes.
std::string encodeFilteredPng(std::uint32_t width, std::uint32_t height,
                              const std::vector<std::uint8_t>& rgba,
                              const std::vector<std::uint8_t>& filters,
                              std::size_t dataChunk = 1 << 16, const std::string& extra = "");

// One chunk: length, type, data and checksum.
std::string pngChunk(const char* type, const std::string& data);
