#include "assets/asset_loader.h"

#include <system_error>
#include <thread>

#include "assets/load_failure.h"
#include "assets/sound_bank.h"
#include "platform/window.h"

using namespace platform;

ImagingFactory* wicFactory = nullptr;
ImageFrame* backgroundImage = nullptr;
ImageFrame* shipImage = nullptr;

namespace {

constexpr const wchar_t* kCaption = L"D2Dデモ";
constexpr const wchar_t* kBackgroundFile = L"images\\back01.png";
constexpr const wchar_t* kShipFile = L"images\\jiki1.png";

// Frame 0 of the file, or the code of the step that failed.
HResult decodeImage(const wchar_t* path, ImageFrame** image) {
    ImageDecoder* decoder = nullptr;
    HResult result = wicFactory == nullptr ? kNullPointer
                                           : wicFactory->CreateDecoderFromFilename(
                                                 path, nullptr, kReadAccess,
                                                 DecodeOptions::MetadataCacheOnLoad, &decoder);
    if (succeeded(result)) {
        result = decoder->GetFrame(0, image);
        decoder->Release();  // the frame holds its own pixels
    }
    return result;
}

// Decoding the two pictures is most of start-up, so the ship's decodes on a
// thread of its own beside the background's. The outcome is that of loading
// them in order: a bad background is the failure reported, and leaves no ship.
void loadPictures() {
    ImageFrame* ship = nullptr;
    HResult shipResult = kFailed;
    std::thread shipDecoder;
    try {
        shipDecoder =
            std::thread([&ship, &shipResult] { shipResult = decodeImage(kShipFile, &ship); });
    } catch (const std::system_error&) {
        // No thread to be had: the ship follows the background.
    }
    ImageFrame* background = nullptr;
    const HResult backgroundResult = decodeImage(kBackgroundFile, &background);
    if (shipDecoder.joinable()) {
        shipDecoder.join();
    } else if (succeeded(backgroundResult)) {
        shipResult = decodeImage(kShipFile, &ship);
    }
    if (failed(backgroundResult)) {
        if (ship != nullptr) ship->Release();
        noteLoadFailure(kBackgroundFile, backgroundResult);
        throw -1;
    }
    backgroundImage = background;
    if (failed(shipResult)) {
        noteLoadFailure(kShipFile, shipResult);
        throw -1;
    }
    shipImage = ship;
}

}  // namespace

bool loadAssets() {
    try {
        loadPictures();
    } catch (...) {
        reportLoadFailure();
        ShowMessageBox(nullptr, L"画像ファイルが開けません", kCaption, kOkBox);
        return false;
    }
    try {
        for (const SoundFile& file : kSoundFiles) soundLoad(file.path, file.alias);
    } catch (...) {
        reportLoadFailure();
        ShowMessageBox(nullptr, L"サウンドファイルが開けません", kCaption, kOkBox);
        return false;
    }
    return true;
}

void loadImage(const wchar_t* path, ImageFrame** image) {
    ImageFrame* frame = nullptr;
    const HResult result = decodeImage(path, &frame);
    if (failed(result)) {
        noteLoadFailure(path, result);
        throw -1;
    }
    *image = frame;
}

HResult createBitmapFromImage(ImageFrame* image, RenderTarget* target, Bitmap** bitmap) {
    FormatConverter* converter = nullptr;
    HResult result = wicFactory->CreateFormatConverter(&converter);
    if (failed(result)) return result;
    result = converter->Initialize(image, PixelFormat::Premultiplied32bppBGRA, DitherType::None,
                                   nullptr, 0.0, PaletteType::MedianCut);
    if (succeeded(result)) result = target->CreateBitmapFromWicBitmap(converter, bitmap);
    converter->Release();
    return failed(result) ? result : kOk;
}
