/*
 * Saves a trace's frames as PNG files. open checks the output directory, decodes the background
 * and ship pictures from the data directory, and makes a 600 by 720 software target that is
 * already inside a draw. After a frame is drawn on target(), write ends the draw, saves the frame
 * as frame-NNNNN.png and begins the next draw. The destructor releases the target and both
 * bitmaps.
 */
#include "tools/trace/frame_pictures.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/imaging.h"
#include "platform/raster/png_writer.h"
#include "platform/raster/software_target.h"

using namespace platform;

namespace {

// Frame 0 of a PNG file as a premultiplied bitmap, or null.
Bitmap* decodePicture(ImagingFactory* factory, const std::string& path) {
    // Each char is widened to wchar_t on its own, so only plain ASCII paths carry over unchanged.
    const std::wstring widePath(path.begin(), path.end());
    ImageDecoder* decoder = nullptr;
    if (failed(factory->CreateDecoderFromFilename(widePath.c_str(), nullptr, kReadAccess,
                                                  DecodeOptions::MetadataCacheOnLoad, &decoder))) {
        return nullptr;
    }
    ImageFrame* frame = nullptr;
    FormatConverter* converter = nullptr;
    Bitmap* bitmap = nullptr;
    // Each step runs only if the steps before it succeeded; whatever was created is released below
    // either way.
    if (succeeded(decoder->GetFrame(0, &frame)) &&
        succeeded(factory->CreateFormatConverter(&converter)) &&
        succeeded(converter->Initialize(frame, PixelFormat::Premultiplied32bppBGRA,
                                        DitherType::None, nullptr, 0.0, PaletteType::Custom))) {
        // The bitmap is made while the converter still holds its pixels, before the releases
        // below.
        bitmap = new Bitmap(*converter->pixels());
    }
    if (converter != nullptr) converter->Release();
    if (frame != nullptr) frame->Release();
    decoder->Release();
    return bitmap;
}

bool isDirectory(const std::string& path) {
    struct stat info;
    // A path that stat cannot read counts as not a directory.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

FramePictures::~FramePictures() {
    if (target_ != nullptr) target_->Release();
    if (ship_ != nullptr) ship_->Release();
    if (background_ != nullptr) background_->Release();
}

bool FramePictures::open(const std::string& dataDirectory, const std::string& outputDirectory,
                         std::string& error) {
    if (!isDirectory(outputDirectory)) {
        error = "--png: '" + outputDirectory + "' is not a directory";
        return false;
    }
    outputDirectory_ = outputDirectory;

    ImagingFactory* factory = nullptr;
    if (failed(CreateImagingFactory(&factory))) {
        error = "--png: cannot start the PNG decoder";
        return false;
    }
    const std::string backPath = dataDirectory + "/images/back01.png";
    const std::string shipPath = dataDirectory + "/images/jiki1.png";
    // Both pictures are decoded before the check, and the error names the background whenever that
    // one failed.
    background_ = decodePicture(factory, backPath);
    ship_ = decodePicture(factory, shipPath);
    factory->Release();
    if (background_ == nullptr || ship_ == nullptr) {
        error = "--png: cannot read the picture '" +
                (background_ == nullptr ? backPath : shipPath) + "'";
        return false;
    }
    // Begins drawing at once, so the first frame can be drawn without a call to BeginDraw.
    target_ = new SoftwareRenderTarget({600, 720});
    target_->BeginDraw();
    return true;
}

RenderTarget* FramePictures::target() const {
    return target_;
}

bool FramePictures::write(std::uint32_t frame, std::string& error) {
    target_->EndDraw();
    char name[32];
    // %05u pads to five digits, so frame 42 gives /frame-00042.png; 32 bytes hold the name for any
    // 32-bit frame number.
    std::snprintf(name, sizeof name, "/frame-%05u.png", static_cast<unsigned>(frame));
    const std::string path = outputDirectory_ + name;
    const bool written = writePng(target_->frame(), path);
    // Begins the next draw even after a failed write, so the target stays ready for the following
    // frame.
    target_->BeginDraw();
    if (!written) error = "cannot write '" + path + "'";
    return written;
}
