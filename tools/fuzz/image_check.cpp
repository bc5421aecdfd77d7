/*
 * Writes the fuzz bytes to a file and opens it with one imaging factory kept for the whole
 * process. Every failure along the way must be one of the picture errors the imaging layer
 * promises. For a picture that opens, checkFrame first asks for frame 1, which must be refused,
 * then decodes frame 0 and checks its pixel count against its size. It then converts the frame to
 * premultiplied BGRA and checks that the converter shares the frame's pixels, with no colour
 * channel above alpha. Only when all of that holds is the decode compared with libpng's.
 */
#include "platform/files.h"
#include "platform/imaging.h"
#include "platform/imaging/png_decoder.h"
#include "tools/fuzz/fuzz_checks.h"
#include "tools/fuzz/memory_file.h"
#include "tools/fuzz/owned.h"

using namespace platform;

namespace {

// The failures the imaging layer promises for bad files.
bool isPictureError(HResult result) {
    // These four codes count as an honest refusal of the input; any other failing code is reported
    // as a fault.
    return result == kNotAPicture || result == kBadPicture || result == kEndOfFile ||
           result == kOutOfMemory;
}

// Empty when the conversion holds. Colours sit in the low three bytes and alpha in the top byte,
// and premultiplied means no colour exceeds alpha: 0x80FF0000 fails, since red 0xFF is above alpha
// 0x80.
std::string checkConverted(const ImageFrame& frame, const PixelImage* image) {
    // Compared by address: the converter must hand back the very pixel object the frame holds.
    if (image != frame.pixels().get()) return "the converter does not share the frame's pixels";
    for (const std::uint32_t p : image->pixels) {
        const std::uint32_t alpha = p >> 24;
        if ((p >> 16 & 0xFF) > alpha || (p >> 8 & 0xFF) > alpha || (p & 0xFF) > alpha) {
            return "a decoded pixel has a colour above its alpha";
        }
    }
    return {};
}

// The decoder's faster path for plain pictures must give what libpng alone
// gives: the very same pixels, and nothing libpng refuses.
std::string checkAgainstLibpng(const std::uint8_t* data, std::size_t size,
                               const PixelImage& decoded) {
    PixelImage reference;
    if (failed(decodePngWithLibpng(std::vector<std::uint8_t>(data, data + size), reference))) {
        return "libpng refuses a picture the decoder took";
    }
    // Width, height and every pixel must all agree; the empty string means they do.
    return reference.width == decoded.width && reference.height == decoded.height &&
                   reference.pixels == decoded.pixels
               ? ""
               : "the decoder's picture differs from libpng's";
}

std::string checkFrame(ImagingFactory& factory, ImageDecoder& decoder, FuzzOutcome& outcome,
                       const std::uint8_t* data, std::size_t size) {
    ImageFrame* frameOut = nullptr;
    // frameOut starts null, so a decoder that writes a pointer while refusing frame 1 is caught as
    // well.
    if (decoder.GetFrame(1, &frameOut) != kNoSuchFrame || frameOut != nullptr) {
        return "a frame other than 0 did not fail with kNoSuchFrame";
    }
    const HResult result = decoder.GetFrame(0, &frameOut);
    // A promised picture error here leaves accepted false and the fault empty.
    if (failed(result)) {
        return isPictureError(result) ? std::string{} : "GetFrame failed with an unexpected code";
    }
    const Owned<ImageFrame> frame(frameOut);
    // The product is taken in std::size_t before it is compared with the vector's size.
    if (frame->width() == 0 || frame->height() == 0 ||
        frame->pixels()->pixels.size() != std::size_t{frame->width()} * frame->height()) {
        return "a decoded frame's pixels do not match its size";
    }
    FormatConverter* converterOut = nullptr;
    if (failed(factory.CreateFormatConverter(&converterOut))) return "no format converter";
    const Owned<FormatConverter> converter(converterOut);
    if (failed(converter->Initialize(frame.get(), PixelFormat::Premultiplied32bppBGRA,
                                     DitherType::None, nullptr, 0.0, PaletteType::MedianCut))) {
        return "a decoded frame failed to convert";
    }
    // Set before the pixel checks, so a fault found below is still reported against a picture that
    // was taken.
    outcome.accepted = true;
    const std::string converted = checkConverted(*frame, converter->pixels());
    // The libpng comparison runs only once the converted pixels pass.
    return converted.empty() ? checkAgainstLibpng(data, size, *frame->pixels()) : converted;
}

}  // namespace

FuzzOutcome checkImage(const std::uint8_t* data, std::size_t size) {
    FuzzOutcome outcome;
    // Made on the first call only; if creation fails it stays null, and every later call reports a
    // setup fault.
    static ImagingFactory* const factory = [] {
        ImagingFactory* made = nullptr;
        return succeeded(CreateImagingFactory(&made)) ? made : nullptr;
    }();
    const std::wstring path = writeMemoryFile(data, size);
    if (factory == nullptr || path.empty()) {
        outcome.fault = "cannot set up the imaging factory and the input file";
        return outcome;
    }
    ImageDecoder* decoderOut = nullptr;
    const HResult opened = factory->CreateDecoderFromFilename(
        path.c_str(), nullptr, kReadAccess, DecodeOptions::MetadataCacheOnLoad, &decoderOut);
    if (failed(opened)) {
        if (!isPictureError(opened)) outcome.fault = "opening failed with an unexpected code";
        return outcome;
    }
    const Owned<ImageDecoder> decoder(decoderOut);
    outcome.fault = checkFrame(*factory, *decoder, outcome, data, size);
    return outcome;
}
