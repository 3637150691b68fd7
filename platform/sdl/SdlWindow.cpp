/*
 * Opens an SDL window, collects its input and shows frames in it. Present draws into an off-screen
 * texture of the render resolution and scales that into the window, or draws straight into the
 * window when no such texture can be had. Poll feeds the events to the touch tracker, which needs
 * the same placement to turn window points into design units. Mapping therefore repeats the steps
 * of Present, and UpdateMapping must run whenever the window size, the render resolution or the
 * way of drawing changes.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/DesignSpace.h"
#include "platform/Log.h"
#include "platform/sdl/DisplayAvailable.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/TouchTracker.h"

namespace platform::sdl {
namespace {

// Stays in force when the renderer reports no texture limit.
constexpr int kFallbackMaxTexture = 8192;

// Where a target of `target` pixels lands in an area of `area`, keeping its aspect.
SDL_FRect FitRect(PixelSize target, float areaW, float areaH) {
    // The smaller ratio makes both sides fit: 540 x 960 in an area of 1080 x 1080 is scaled by
    // 1.125 to 607.5 x 1080 and starts at x 236.25.
    const float scale = std::min(areaW / static_cast<float>(target.width), areaH / static_cast<float>(target.height));
    const float w = static_cast<float>(target.width) * scale, h = static_cast<float>(target.height) * scale;
    return {(areaW - w) * 0.5f, (areaH - h) * 0.5f, w, h};
}

}  // namespace

struct SdlWindow::Impl {
    SdlWindowOptions options;
    // Set once SDL video has started, so that the destructor quits only what was begun.
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    FontLibrary fonts;
    SpriteLibrary sprites;
    // Keeps a reference to fonts, which must therefore be declared before it.
    SdlTextMetrics metrics{fonts};
    std::unique_ptr<DrawListRenderer> drawer;
    TexturePtr target;
    PixelSize targetSize{};  // of the texture that exists now
    PixelSize renderResolution{540, 960};
    // Once this turns false, frames go straight into the window for good; nothing sets it back.
    bool targetsSupported = true;
    int maxTexture = kFallbackMaxTexture;
    TouchTracker touches;

    explicit Impl(const SdlWindowOptions& o) : options(o), sprites(o.assetsDir) {}
    // Textures must go before their renderer, and the renderer before its window. The resets are
    // explicit because members are destroyed only after this body has run. The checks let it clean
    // up after an Open that stopped halfway.
    ~Impl() {
        target.reset();
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    PixelSize WindowSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {w, h};
    }

    // Window point -> target pixel -> design unit, composed into one letterbox.
    Letterbox Mapping() const {
        const PixelSize win = WindowSize();
        // Without an off-screen target frames are drawn straight into the window.
        if (!targetsSupported) return Letterbox::Fit(static_cast<float>(win.width), static_cast<float>(win.height));
        const Letterbox inTarget = Letterbox::Fit(static_cast<float>(renderResolution.width),
                                                  static_cast<float>(renderResolution.height));
        const SDL_FRect placed = FitRect(renderResolution, static_cast<float>(win.width), static_cast<float>(win.height));
        // The aspect is kept, so the width ratio serves for both axes. A target of 270 x 480 in a
        // window of 1080 x 1920 gives 4, and a point 10 pixels into the target lies 40 units into
        // the window.
        const float targetToWindow = placed.w / static_cast<float>(renderResolution.width);
        Letterbox m;
        m.scale = inTarget.scale * targetToWindow;
        m.x = placed.x + inTarget.x * targetToWindow;
        m.y = placed.y + inTarget.y * targetToWindow;
        m.w = kDesignWidth * m.scale;
        m.h = kDesignHeight * m.scale;
        return m;
    }

    void UpdateMapping() {
        const PixelSize win = WindowSize();
        touches.SetMapping(Mapping(), static_cast<float>(win.width), static_cast<float>(win.height));
    }

    // Makes the texture on first use and again after the render resolution has changed. False
    // tells Present to draw directly.
    bool EnsureTarget() {
        if (!targetsSupported) return false;
        if (target && targetSize == renderResolution) return true;
        // Released first, so the old and the new texture never take up memory together.
        target.reset();
        target.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       renderResolution.width, renderResolution.height));
        if (!target) {
            Log(std::string("drawing straight into the window, no off-screen target: ") + SDL_GetError());
            targetsSupported = false;
            // Without a target the design space is fitted to the window itself, so touches need
            // the other mapping from now on.
            UpdateMapping();
            return false;
        }
        SDL_SetTextureScaleMode(target.get(), SDL_ScaleModeLinear);
        targetSize = renderResolution;
        return true;
    }
};

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options) {
    auto impl = std::make_unique<Impl>(options);
    // Keeps SDL from making touch events out of mouse events, so the mouse arrives as a mouse
    // only.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    // Recorded at once, because each early return below relies on the Impl's destructor to undo
    // what was started.
    impl->videoStarted = true;
    if (std::string why; !VisibleVideoDriver(&why)) {
        Log("no window: " + why);
        return nullptr;
    }
    const int w = std::max(options.size.width, 1), h = std::max(options.size.height, 1);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE);
    if (impl->window == nullptr) {
        Log(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, 90, 160);
    impl->renderer = SDL_CreateRenderer(impl->window, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // A machine without a suitable accelerated renderer still gets a picture, drawn by the
    // processor.
    if (impl->renderer == nullptr) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (impl->renderer == nullptr) {
        Log(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl->renderer, &info) == 0) {
        impl->targetsSupported = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        const int limit = std::min(info.max_texture_width, info.max_texture_height);
        if (limit > 0) impl->maxTexture = limit;
    }
    impl->drawer = std::make_unique<DrawListRenderer>(impl->renderer, impl->sprites, impl->fonts);
    // A camera move must not wait for the room to be rasterized at its new size.
    impl->drawer->SetBackgroundRasters(true);
    // Comes after the renderer query, since Mapping depends on targetsSupported.
    impl->UpdateMapping();
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

// Refreshes the mapping first and again at each size change, so the events that follow a resize in
// the queue are not mapped with the old size. The snapshot is taken once the queue is empty.
InputSnapshot SdlWindow::Poll() {
    impl_->UpdateMapping();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->UpdateMapping();
        if (e.type == SDL_RENDER_DEVICE_RESET) {
            // Every texture died with the device; they are made again on use.
            impl_->target.reset();
            impl_->drawer->DropTextures();
        }
        impl_->touches.Handle(e);
    }
    return impl_->touches.Take();
}

void SdlWindow::Present(const DrawList& frame) {
    Impl& m = *impl_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m.renderer, &outW, &outH);
    if (outW <= 0 || outH <= 0) return;  // minimized
    if (m.EnsureTarget()) {
        SDL_SetRenderTarget(m.renderer, m.target.get());
        m.drawer->Draw(frame, m.targetSize.width, m.targetSize.height);
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_RenderSetClipRect(m.renderer, nullptr);
        // Black fills the bars that the scaled picture leaves free, so the clear has to precede
        // the copy.
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        // Measured in the renderer's output pixels, whereas Mapping works in window coordinates.
        const SDL_FRect dst = FitRect(m.targetSize, static_cast<float>(outW), static_cast<float>(outH));
        SDL_RenderCopyF(m.renderer, m.target.get(), nullptr, &dst);
    } else {
        m.drawer->Draw(frame, outW, outH);
    }
    SDL_RenderPresent(m.renderer);
}

// Creates no texture: the next Present notices the new size through EnsureTarget. The lower bound
// of 1 also keeps Mapping from dividing by 0, so a request of 0 x 0 becomes 1 x 1.
void SdlWindow::SetRenderResolution(PixelSize size) {
    impl_->renderResolution = {std::clamp(size.width, 1, impl_->maxTexture), std::clamp(size.height, 1, impl_->maxTexture)};
    impl_->UpdateMapping();
}

PixelSize SdlWindow::RenderResolution() const { return impl_->renderResolution; }

// The design size, whatever size the window has.
PixelSize SdlWindow::NativeResolution() const {
    return {static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)};
}

const TextMetrics& SdlWindow::Metrics() const { return impl_->metrics; }
PixelSize SdlWindow::WindowSize() const { return impl_->WindowSize(); }
Letterbox SdlWindow::WindowLetterbox() const { return impl_->Mapping(); }
SpriteLibrary& SdlWindow::Sprites() { return impl_->sprites; }
const FontLibrary& SdlWindow::Fonts() const { return impl_->fonts; }

}  // namespace platform::sdl
