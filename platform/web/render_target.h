// The window render target of the web backend: draws in memory like every
// software target and shows the finished frame on the page's canvas.
#pragma once

#include "platform/raster/software_target.h"
#include "platform/window.h"

namespace platform {

class CanvasRenderTarget final : public SoftwareRenderTarget {
  public:
    CanvasRenderTarget(WindowHandle window, SizeU size);
    ~CanvasRenderTarget() override;

    // The window is being destroyed: stop showing frames for it.
    void detachWindow();
    // Shows the last frame once more, as the window's presentation now asks.
    HResult presentAgain() { return hasFrame_ ? present() : kFailed; }
    bool hasFrame() const { return hasFrame_; }

  protected:
    HResult present() override;

  private:
    WindowHandle window_;
    bool hasFrame_ = false;
};

}  // namespace platform
