/*
 * Shows software-drawn frames on the page's canvas and maps the window's scaling, fullscreen and
 * paused-sign calls onto the canvas and document. A CanvasRenderTarget registers itself in its
 * window's renderTarget field on construction and clears it in detachWindow, and
 * CreateWindowRenderTarget refuses a window that already has one. present converts the frame and
 * shows it. Only after one success do presentAgain and CopyLastFrame have a frame to reuse, and
 * SetPausedSign relies on this to redraw the last picture with or without the sign.
 */
#include "platform/web/render_target.h"

#include <emscripten.h>

#include <new>

#include "platform/display.h"
#include "platform/graphics_factory.h"
#include "platform/web/web_window.h"

namespace platform {

namespace {

// The frame's 0xAARRGGBB words into the canvas's RGBA bytes. The frame is
// opaque after its Clear, so alpha is simply full. The paused sign is two
// upright bars over a darkened picture, as on the desktop.
// clang-format off
EM_JS(int, showOnCanvas, (const std::uint32_t* pixels, int width, int height, int pausedSign), {
    const canvas = Module.canvas;
    if (!canvas) return 0;
    if (canvas.width != width || canvas.height != height) {
        // Assigning a canvas dimension clears its contents, so the size is only touched when it
        // actually differs.
        canvas.width = width;
        canvas.height = height;
    }
    const context = canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    if (!Module.frameImage || Module.frameImage.width != width ||
        Module.frameImage.height != height) {
        // The ImageData lives on Module and is reused while the size stays the same, so frames of
        // one size allocate no new buffer.
        Module.frameImage = context.createImageData(width, height);
    }
    const out = new Uint32Array(Module.frameImage.data.buffer);
    const words = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
    for (let i = 0; i < out.length; ++i) {
        const p = words[i];
        // Example: p = 0x80112233 (A 80, R 11, G 22, B 33) gives 0xFF332211, whose little-endian
        // bytes are 11 22 33 FF, the canvas's R, G, B, A.
        out[i] = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >>> 16) & 0xFF);
    }
    context.putImageData(Module.frameImage, 0, 0);
    if (pausedSign) {
        context.fillStyle = 'rgba(0, 0, 0, 0.5)';
        context.fillRect(0, 0, width, height);
        const barWidth = Math.floor(width / 20);
        const barHeight = Math.floor(height / 8);
        // For a 640×480 frame: barWidth 32, barHeight 60, left 320 - 48 = 272, top 210. The bars
        // sit at 272 and 336, so the two bars and their gap span three bar widths centred on the
        // middle.
        const left = Math.floor(width / 2) - Math.floor(barWidth * 3 / 2);
        const top = Math.floor((height - barHeight) / 2);
        context.fillStyle = 'rgba(255, 255, 255, 0.88)';
        context.fillRect(left, top, barWidth, barHeight);
        context.fillRect(left + 2 * barWidth, top, barWidth, barHeight);
    }
    if (Module.onFrameShown) Module.onFrameShown();
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, setCanvasScaling, (int smooth), {
    if (Module.canvas) Module.canvas.style.imageRendering = smooth ? 'auto' : 'pixelated';
});
// clang-format on

// clang-format off
EM_JS(int, setPageFullscreen, (int fullscreen), {
    const canvas = Module.canvas;
    if (!canvas) return 0;
    try {
        if (fullscreen && !document.fullscreenElement && canvas.requestFullscreen) {
            // The request's rejection is swallowed, so a result of 1 only means the request was
            // made, not that fullscreen was granted.
            canvas.requestFullscreen().catch(() => {});
        } else if (!fullscreen && document.fullscreenElement && document.exitFullscreen) {
            document.exitFullscreen().catch(() => {});
        }
    } catch (e) {
        return 0;
    }
    return 1;
});
// clang-format on

// clang-format off
EM_JS(int, pageIsFullscreen, (), { return document.fullscreenElement ? 1 : 0; });
// clang-format on

}  // namespace

CanvasRenderTarget::CanvasRenderTarget(WindowHandle window, SizeU size)
    : SoftwareRenderTarget(size), window_(window) {
    // RepaintLastFrame and CopyLastFrame find the target through this field.
    window_->renderTarget = this;
}

CanvasRenderTarget::~CanvasRenderTarget() {
    detachWindow();
}

// Safe to call twice: the second call finds window_ null and returns.
void CanvasRenderTarget::detachWindow() {
    if (window_ == nullptr) return;
    window_->renderTarget = nullptr;
    window_ = nullptr;
}

HResult CanvasRenderTarget::present() {
    if (window_ == nullptr) return kFailed;
    const PixelImage& image = frame();
    if (!showOnCanvas(image.pixels.data(), static_cast<int>(image.width),
                      static_cast<int>(image.height), window_->pausedSign ? 1 : 0)) {
        return kFailed;
    }
    // Set only after the canvas really showed the frame; presentAgain and CopyLastFrame refuse
    // until then.
    hasFrame_ = true;
    return kOk;
}

HResult GraphicsFactory::CreateWindowRenderTarget(WindowHandle window, SizeU pixelSize,
                                                  RenderTarget** renderTarget) {
    if (renderTarget == nullptr) return kNullPointer;
    // A dead window, a window that already has a target, or a zero dimension are all rejected
    // before anything is allocated.
    if (!isLiveWindow(window) || window->renderTarget != nullptr || pixelSize.width == 0 ||
        pixelSize.height == 0) {
        return kInvalidArgument;
    }
    *renderTarget = new (std::nothrow) CanvasRenderTarget(window, pixelSize);
    return *renderTarget != nullptr ? kOk : kOutOfMemory;
}

bool SetWindowScaling(WindowHandle window, FrameScaling scaling) {
    if (!isLiveWindow(window)) return false;
    window->scaling = scaling;
    setCanvasScaling(scaling == FrameScaling::Smooth ? 1 : 0);
    return true;
}

bool SetWindowFullscreen(WindowHandle window, bool fullscreen) {
    return isLiveWindow(window) && setPageFullscreen(fullscreen ? 1 : 0) != 0;
}

bool IsWindowFullscreen(WindowHandle window) {
    return isLiveWindow(window) && pageIsFullscreen() != 0;
}

bool SetPausedSign(WindowHandle window, bool shown) {
    if (!isLiveWindow(window)) return false;
    window->pausedSign = shown;
    // Redraws at once so the sign appears or goes without waiting for the game's next frame. The
    // result is ignored, so this returns true even before any frame exists.
    RepaintLastFrame(window);
    return true;
}

bool RepaintLastFrame(WindowHandle window) {
    if (!isLiveWindow(window) || window->renderTarget == nullptr) return false;
    // Fails when no frame has been shown yet, since presentAgain needs hasFrame_.
    return succeeded(window->renderTarget->presentAgain());
}

bool CopyLastFrame(WindowHandle window, PixelImage* image) {
    if (!isLiveWindow(window) || image == nullptr || window->renderTarget == nullptr ||
        !window->renderTarget->hasFrame()) {
        return false;
    }
    *image = window->renderTarget->frame();
    return true;
}

int GetDesktopScale() {
    return 1;
}

}  // namespace platform
