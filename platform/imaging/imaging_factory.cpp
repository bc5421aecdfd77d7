/*
 * Hands out the imaging objects: a factory, a PNG decoder over the whole file read into memory,
 * and a format converter. Each writes the new object through its out-parameter and returns
 * kOutOfMemory when the nothrow allocation yields null.
 */
#include <new>

#include "platform/files.h"
#include "platform/imaging.h"
#include "platform/imaging/png_decoder.h"

namespace platform {

HResult CreateImagingFactory(ImagingFactory** factory) {
    if (factory == nullptr) return kNullPointer;
    *factory = new (std::nothrow) ImagingFactory();
    return *factory != nullptr ? kOk : kOutOfMemory;
}

HResult ImagingFactory::CreateDecoderFromFilename(const wchar_t* path, const void*,
                                                  std::uint32_t desiredAccess, DecodeOptions,
                                                  ImageDecoder** decoder) {
    if (path == nullptr || decoder == nullptr) return kNullPointer;
    // Only read access is accepted; any other value fails before the file is touched.
    if (desiredAccess != kReadAccess) return kInvalidArgument;
    std::vector<std::uint8_t> bytes;
    const HResult read = readDataFile(path, bytes);
    if (failed(read)) return read;
    return PngDecoder::open(std::move(bytes), decoder);
}

HResult ImagingFactory::CreateFormatConverter(FormatConverter** converter) {
    if (converter == nullptr) return kNullPointer;
    *converter = new (std::nothrow) FormatConverter();
    return *converter != nullptr ? kOk : kOutOfMemory;
}

}  // namespace platform
