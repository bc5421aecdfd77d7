/*
 * Creates and releases the graphics resources in three groups with their own lifetimes: the
 * imaging factory with its share of COM, the text formats and glow stroke made from the factories,
 * and the device resources tied to one render target. renderFrame calls createDeviceResources on
 * every paint; it does nothing once the set exists. discardDeviceResources drops the whole set
 * after a device loss, so the next call rebuilds it from the images decoded at start-up.
 */
#include "app/graphics.h"

#include "app/main_window.h"
#include "assets/asset_loader.h"
#include "gfx/draw_resources.h"
#include "platform/com.h"

using namespace platform;

GraphicsFactory* d2dFactory = nullptr;
TextFactory* dwriteFactory = nullptr;

RenderTargetCreator createRenderTarget = createWindowRenderTarget;

namespace {

constexpr ColorF kOpaqueBlack = {0.0f, 0.0f, 0.0f, 1.0f};

// Skips null and nulls the pointer afterwards, so releasing twice, or releasing something never
// made, does nothing.
template <typename Resource>
void releaseResource(Resource*& resource) {
    if (resource == nullptr) return;
    resource->Release();
    resource = nullptr;
}

}  // namespace

HResult createWicFactory() {
    // Paired with the CoUninitialize in releaseWicFactory, so the two are meant to be called once
    // each, in that order.
    CoInitialize(nullptr);
    return CreateImagingFactory(&wicFactory);
}

void releaseWicFactory() {
    releaseResource(wicFactory);
    CoUninitialize();
}

HResult createWindowRenderTarget(WindowHandle window, SizeU pixelSize, RenderTarget** target) {
    return d2dFactory->CreateWindowRenderTarget(window, pixelSize, target);
}

HResult createTextResources() {
    HResult hr =
        dwriteFactory->CreateTextFormat(L"メイリオ", nullptr, kFontWeightBlack, FontStyle::Normal,
                                        kFontStretchExtraExpanded, 56.0f, L"", &largeTextFormat);
    // Stops at the first failure; a format already made stays set, and releaseTextResources frees
    // whatever exists.
    if (failed(hr)) return hr;
    hr = dwriteFactory->CreateTextFormat(L"メイリオ", nullptr, kFontWeightBold, FontStyle::Normal,
                                         kFontStretchNormal, 16.0f, L"", &smallTextFormat);
    if (failed(hr)) return hr;
    // Round start and end caps, flat dash caps, mitred joins with a miter limit of 10, a solid
    // line and no dash offset.
    const StrokeStyleProperties glow = {CapStyle::Round,
                                        CapStyle::Round,
                                        CapStyle::Flat,
                                        LineJoin::Miter,
                                        10.0f,
                                        DashStyle::Solid,
                                        0.0f};
    return d2dFactory->CreateStrokeStyle(glow, nullptr, 0, &glowStroke);
}

void releaseTextResources() {
    releaseResource(smallTextFormat);
    releaseResource(largeTextFormat);
    releaseResource(glowStroke);
}

HResult createDeviceResources(WindowHandle window) {
    // A non-null target means the whole set exists, because a failed build below discards
    // everything.
    if (renderTarget != nullptr) return kOk;
    // The game draws at its own size; the window scales the picture to its own.
    const SizeU size = {kClientWidth, kClientHeight};
    // The target comes first because the bitmaps and the brush are made from it.
    HResult hr = createRenderTarget(window, size, &renderTarget);
    // From the frames decoded at start-up: a rebuild never reads the files again.
    if (succeeded(hr)) hr = createBitmapFromImage(shipImage, renderTarget, &shipBitmap);
    if (succeeded(hr)) hr = createBitmapFromImage(backgroundImage, renderTarget, &backgroundBitmap);
    if (succeeded(hr)) hr = renderTarget->CreateSolidColorBrush(kOpaqueBlack, &brush);
    // A partial set would let frames draw without a bitmap or the brush.
    if (failed(hr)) discardDeviceResources();
    return hr;
}

void discardDeviceResources() {
    releaseResource(renderTarget);
    releaseResource(brush);
    releaseResource(backgroundBitmap);
    releaseResource(shipBitmap);
}
