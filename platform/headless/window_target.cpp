/*
 * Ties software render targets to headless windows. A target registers itself in its window's
 * backend slot when made, copies each finished frame at present for presentedFrame to return, and
 * unregisters when destroyed. ownsWindow guards each use of the window, because a window can be
 * destroyed while its target lives on.
 */
#include <new>

#include "platform/graphics_factory.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_target.h"

namespace platform {

HeadlessTarget::HeadlessTarget(WindowHandle window, SizeU size)
    : SoftwareRenderTarget(size), window_(window) {
    // This registration is what makes a second CreateWindowRenderTarget for the same window fail.
    window_->backend->renderTarget = this;
}

HeadlessTarget::~HeadlessTarget() {
    detachWindow();
}

// The window is this target's while its slot still points here: a destroyed
// window lets go of its target, and a new window in the slot has none yet.
bool HeadlessTarget::ownsWindow() const {
    // Order matters: the window must be live before backend is dereferenced.
    return window_ != nullptr && isLiveWindow(window_) && window_->backend->renderTarget == this;
}

void HeadlessTarget::detachWindow() {
    if (ownsWindow()) window_->backend->renderTarget = nullptr;
    window_ = nullptr;
}

PixelImage HeadlessTarget::presented() const {
    std::lock_guard hold(presentedLock_);
    return presented_;
}

HResult HeadlessTarget::present() {
    // A lost device is reported before ownership is checked. The flag is never cleared here, so
    // every later present on this target fails the same way.
    if (deviceLost_) return kRecreateTarget;
    if (!ownsWindow()) return kFailed;
    std::lock_guard hold(presentedLock_);
    // The whole frame is copied under the lock, so presented() never returns a half-written image.
    presented_ = frame();
    return kOk;
}

HResult GraphicsFactory::CreateWindowRenderTarget(WindowHandle window, SizeU pixelSize,
                                                  RenderTarget** renderTarget) {
    if (renderTarget == nullptr) return kNullPointer;
    // A window that already has a target, or a size with a zero side, is refused.
    if (!isLiveWindow(window) || window->backend->renderTarget != nullptr || pixelSize.width == 0 ||
        pixelSize.height == 0) {
        return kInvalidArgument;
    }
    *renderTarget = new (std::nothrow) HeadlessTarget(window, pixelSize);
    return *renderTarget != nullptr ? kOk : kOutOfMemory;
}

namespace headless {

PixelImage presentedFrame(WindowHandle window) {
    if (!isLiveWindow(window) || window->backend->renderTarget == nullptr) return {};
    return window->backend->renderTarget->presented();
}

void loseDevice(WindowHandle window) {
    if (!isLiveWindow(window) || window->backend->renderTarget == nullptr) return;
    window->backend->renderTarget->loseDevice();
    // Invalidates the window so a paint follows and reaches the EndDraw that reports the loss.
    InvalidateRect(window, nullptr, false);
}

}  // namespace headless

}  // namespace platform
