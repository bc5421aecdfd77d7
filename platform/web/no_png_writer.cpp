// A page writes no files: the browser takes its own screenshots.
#include "platform/raster/png_writer.h"

namespace platform {

bool writePng(const PixelImage&, const std::string&) {
    return false;
}

}  // namespace platform
