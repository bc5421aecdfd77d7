// Picture decoding: a factory that opens a file by name and hands out its first
// frame, and a converter to 32-bit premultiplied BGRA that render targets turn
// into bitmaps. Backed by libpng (platform/imaging).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render.h"

namespace platform {

inline constexpr std::uint32_t kReadAccess = 0x80000000u;

// The file holds no picture the decoder can read (not a PNG).
inline constexpr HResult kNotAPicture = static_cast<HResult>(0x88982F50u);
// The picture is damaged or too large to decode. One cut short fails with
// kEndOfFile, one that cannot be read with the codes of platform/files.h.
inline constexpr HResult kBadPicture = static_cast<HResult>(0x88982F60u);
// A frame index past the picture's frames.
inline constexpr HResult kNoSuchFrame = static_cast<HResult>(0x88982F62u);

enum class DecodeOptions { MetadataCacheOnDemand = 0, MetadataCacheOnLoad = 1 };
enum class PixelFormat { Premultiplied32bppBGRA };
enum class DitherType { None = 0 };
enum class PaletteType { Custom = 0, MedianCut = 1 };

// A decoded frame, held in the one form everything downstream uses: 32-bit
// premultiplied BGRA. Converters and the bitmaps made from them share these
// pixels, so a picture is held once however many bitmaps are made of it, and
// a bitmap made again after a device loss costs no decoding and no copy.
class ImageFrame : public PlatformObject {
  public:
    explicit ImageFrame(std::shared_ptr<const PixelImage> pixels) : pixels_(std::move(pixels)) {}
    std::uint32_t width() const { return pixels_->width; }
    std::uint32_t height() const { return pixels_->height; }
    const std::shared_ptr<const PixelImage>& pixels() const { return pixels_; }

  private:
    std::shared_ptr<const PixelImage> pixels_;
};

class ImageDecoder : public PlatformObject {
  public:
    // Frame 0 is the only frame of a PNG; any other index fails. Pixels are
    // decoded here, so a picture cut short fails now. The frame is independent
    // of the decoder and of the file, and outlives both.
    virtual HResult GetFrame(std::uint32_t index, ImageFrame** frame) = 0;
};

class FormatConverter : public PlatformObject {
  public:
    HResult Initialize(ImageFrame* source, PixelFormat format, DitherType dither,
                       const void* palette, double alphaThreshold, PaletteType paletteType);
    // The converted pixels, or null before a successful Initialize.
    const PixelImage* pixels() const { return image_.get(); }
    const std::shared_ptr<const PixelImage>& sharedPixels() const { return image_; }

  private:
    std::shared_ptr<const PixelImage> image_;
};

class ImagingFactory : public PlatformObject {
  public:
    // path is resolved as the game writes it ("images\back01.png"): backslashes
    // separate folders, relative to the current directory. The whole file is
    // read and its header and chunk layout checked here; only read access is
    // offered.
    HResult CreateDecoderFromFilename(const wchar_t* path, const void* vendor,
                                      std::uint32_t desiredAccess, DecodeOptions options,
                                      ImageDecoder** decoder);
    HResult CreateFormatConverter(FormatConverter** converter);
};

HResult CreateImagingFactory(ImagingFactory** factory);

}  // namespace platform
