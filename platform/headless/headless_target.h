// The headless window render target: a software target that keeps each
// finished frame for the tests to look at.
#pragma once

#include <mutex>

#include "platform/headless/headless_window.h"
#include "platform/raster/software_target.h"

namespace platform {

class HeadlessTarget final : public SoftwareRenderTarget {
  public:
    HeadlessTarget(WindowHandle window, SizeU size);
    ~HeadlessTarget() override;
    void loseDevice() { deviceLost_ = true; }
    void detachWindow();
    PixelImage presented() const;

  protected:
    HResult present() override;

  private:
    bool ownsWindow() const;

    WindowHandle window_;
    bool deviceLost_ = false;
    mutable std::mutex presentedLock_;
    PixelImage presented_;
};

}  // namespace platform
