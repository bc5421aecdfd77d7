#include "platform/sdl/window_render_target.h"

#include <new>

#include "platform/frame_fit.h"
#include "platform/graphics_factory.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

WindowRenderTarget::WindowRenderTarget(WindowHandle window, SizeU size, SDL_Renderer* renderer,
                                       SDL_Texture* texture)
    : SoftwareRenderTarget(size), window_(window), renderer_(renderer), texture_(texture) {
    window_->backend->renderTarget = this;
}

WindowRenderTarget::~WindowRenderTarget() {
    detachWindow();
}

void WindowRenderTarget::detachWindow() {
    if (window_ == nullptr) return;
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    window_->backend->renderTarget = nullptr;
    window_ = nullptr;
    texture_ = nullptr;
    renderer_ = nullptr;
}

namespace {

// Two upright bars over a darkened picture: paused, whatever the language.
void drawPausedSign(SDL_Renderer* renderer, const SDL_Rect& picture) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 128);
    SDL_RenderFillRect(renderer, &picture);
    const int barWidth = picture.w / 20;
    const int barHeight = picture.h / 8;
    const int left = picture.x + picture.w / 2 - barWidth * 3 / 2;
    const int top = picture.y + (picture.h - barHeight) / 2;
    const SDL_Rect bars[2] = {{left, top, barWidth, barHeight},
                              {left + 2 * barWidth, top, barWidth, barHeight}};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 224);
    SDL_RenderFillRects(renderer, bars, 2);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

}  // namespace

HResult WindowRenderTarget::present() {
    if (deviceLost_) return kRecreateTarget;
    if (window_ == nullptr) return kFailed;
    const PixelImage& image = frame();
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
        return kRecreateTarget;
    }
    const FrameSize frameSize = {static_cast<int>(image.width), static_cast<int>(image.height)};
    const RectI fit = fitFrame(frameSize, {outputWidth, outputHeight}, window_->backend->scaling);
    const SDL_Rect picture = {fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top};
    const SDL_ScaleMode filter = window_->backend->scaling == FrameScaling::Smooth
                                     ? SDL_ScaleModeLinear
                                     : SDL_ScaleModeNearest;
    // The frame is opaque after its Clear; the texture ignores alpha (no blending).
    // Black fills whatever the picture leaves of the window; a picture that
    // fills it all (the usual case) leaves nothing to clear.
    const bool fillsOutput = picture.x <= 0 && picture.y <= 0 &&
                             picture.x + picture.w >= outputWidth &&
                             picture.y + picture.h >= outputHeight;
    const bool shown =
        SDL_UpdateTexture(texture_, nullptr, image.pixels.data(),
                          static_cast<int>(image.width * sizeof(std::uint32_t))) == 0 &&
        SDL_SetTextureScaleMode(texture_, filter) == 0 &&
        (fillsOutput || (SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255) == 0 &&
                         SDL_RenderClear(renderer_) == 0)) &&
        SDL_RenderCopy(renderer_, texture_, nullptr, &picture) == 0;
    if (!shown) return kRecreateTarget;  // a new renderer is the one way back
    if (window_->backend->pausedSign) drawPausedSign(renderer_, picture);
    SDL_RenderPresent(renderer_);
    hasFrame_ = true;
    return kOk;
}

HResult GraphicsFactory::CreateWindowRenderTarget(WindowHandle window, SizeU pixelSize,
                                                  RenderTarget** renderTarget) {
    if (renderTarget == nullptr) return kNullPointer;
    if (!isLiveWindow(window) || window->backend->renderTarget != nullptr || pixelSize.width == 0 ||
        pixelSize.height == 0) {
        return kInvalidArgument;
    }
    // SDL's own software renderer unless SDL_RENDER_DRIVER says otherwise: the
    // frame is already drawn, all that is left is one copy to the window.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // On X11 that copy goes straight into the window through shared memory. Left
    // to itself SDL routes it through OpenGL, which on a machine without a GPU is
    // a software rasteriser costing as much CPU as drawing the frame.
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    if (videoDriver != nullptr && SDL_strcmp(videoDriver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window->backend->sdlWindow, -1, 0);
    if (renderer == nullptr) return kFailed;
    // Frames are 0xAARRGGBB words, opaque. A window of 0x00RRGGBB words takes
    // them as they are, alpha ignored, so the copy to it is a plain copy rather
    // than a conversion of every pixel.
    const Uint32 format =
        SDL_GetWindowPixelFormat(window->backend->sdlWindow) == SDL_PIXELFORMAT_RGB888
            ? SDL_PIXELFORMAT_RGB888
            : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING,
                          static_cast<int>(pixelSize.width), static_cast<int>(pixelSize.height));
    if (texture == nullptr || SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) != 0) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        return kFailed;
    }
    *renderTarget = new (std::nothrow) WindowRenderTarget(window, pixelSize, renderer, texture);
    if (*renderTarget != nullptr) return kOk;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return kOutOfMemory;
}

}  // namespace platform
