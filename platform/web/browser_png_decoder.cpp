// The PNG decoder behind ImagingFactory in the page: the browser decodes the
// pictures while the page loads (page/loader.js), straight and without colour
// management, as libpng does on the desktop; here the file's bytes are matched
// with what the browser made of them.
#include <emscripten.h>

#include <new>

#include "platform/imaging/png_decoder.h"
#include "platform/imaging/premultiply.h"

namespace platform {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The index of the decoded picture made from exactly these bytes, or -1 when
// the browser could not decode them.
// clang-format off
EM_JS(int, findDecodedPicture, (const std::uint8_t* bytes, int length, int* width, int* height), {
    const wanted = HEAPU8.subarray(bytes, bytes + length);
    const pictures = Module.decodedPictures || [];
    for (let i = 0; i < pictures.length; ++i) {
        const p = pictures[i];
        if (p.bytes.length != length) continue;
        let same = true;
        for (let j = 0; j < length && same; ++j) same = p.bytes[j] == wanted[j];
        if (!same || !p.rgba) continue;
        HEAP32[width >> 2] = p.width;
        HEAP32[height >> 2] = p.height;
        return i;
    }
    return -1;
});
// clang-format on

// clang-format off
EM_JS(void, copyDecodedPicture, (int index, std::uint32_t* out),
      { HEAPU8.set(Module.decodedPictures[index].rgba, out); });
// clang-format on

}  // namespace

HResult PngDecoder::open(std::vector<std::uint8_t> bytes, ImageDecoder** decoder) {
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        return kNotAPicture;
    }
    int width = 0;
    int height = 0;
    if (findDecodedPicture(bytes.data(), static_cast<int>(bytes.size()), &width, &height) < 0) {
        return kBadPicture;
    }
    *decoder = new (std::nothrow) PngDecoder(std::move(bytes));
    return *decoder != nullptr ? kOk : kOutOfMemory;
}

HResult PngDecoder::GetFrame(std::uint32_t index, ImageFrame** frame) {
    if (frame == nullptr) return kNullPointer;
    if (index != 0) return kNoSuchFrame;
    int width = 0;
    int height = 0;
    const int found =
        findDecodedPicture(bytes_.data(), static_cast<int>(bytes_.size()), &width, &height);
    if (found < 0) return kBadPicture;
    std::shared_ptr<PixelImage> pixels;
    try {
        pixels = std::make_shared<PixelImage>();
        pixels->pixels.resize(static_cast<std::size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    copyDecodedPicture(found, pixels->pixels.data());
    pixels->width = static_cast<std::uint32_t>(width);
    pixels->height = static_cast<std::uint32_t>(height);
    premultiply(pixels->pixels);
    *frame = new (std::nothrow) ImageFrame(std::move(pixels));
    return *frame != nullptr ? kOk : kOutOfMemory;
}

}  // namespace platform
