// The PNG decoder behind ImagingFactory: keeps the file's bytes and decodes
// frame 0 from them on request, plain pictures on a faster path of its own
// (plain_png.h), all others with libpng.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/imaging.h"

namespace platform {

// libpng alone: premultiplied pixels, or kBadPicture or kOutOfMemory. The
// reference the faster path is checked against.
HResult decodePngWithLibpng(const std::vector<std::uint8_t>& bytes, PixelImage& picture);

class PngDecoder : public ImageDecoder {
  public:
    // Checks the signature, that the file was not cut short, and the header;
    // the bytes stay with the decoder.
    static HResult open(std::vector<std::uint8_t> bytes, ImageDecoder** decoder);

    HResult GetFrame(std::uint32_t index, ImageFrame** frame) override;

  private:
    explicit PngDecoder(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
