// Frame pictures in builds without the PNG decoder and writer (the browser
// build's tools for node): the trace is the same, but --png is refused.
#include "tools/trace/frame_pictures.h"

using namespace platform;

// Nothing is ever decoded or drawn here, so there is nothing to release.
FramePictures::~FramePictures() {
    target_ = nullptr;
}

bool FramePictures::open(const std::string&, const std::string&, std::string& error) {
    error = "--png: this build cannot write pictures; the desktop build's tool can";
    return false;
}

RenderTarget* FramePictures::target() const {
    return nullptr;
}

bool FramePictures::write(std::uint32_t, std::string& error) {
    error = "--png: this build cannot write pictures";
    return false;
}
