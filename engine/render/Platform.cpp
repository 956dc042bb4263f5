#include "engine/render/Platform.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <stdexcept>

namespace kl {

namespace {

[[noreturn]] void Fail(const char* what) {
    std::string message = std::string(what) + ": " + SDL_GetError();
    log::Error("{}", message);
    throw std::runtime_error(message);
}

// Headless still needs a window, because the renderer is created on one; it is only hidden.
Uint32 WindowFlags(bool headless) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless) flags |= SDL_WINDOW_HIDDEN;
    return flags;
}

}  // namespace

Platform::Platform(const PlatformOptions& options) : display_(options.display) {
    if (display_ == Display::None) return;
    bool headless = IsHeadless();
    // Headless wins over whatever driver the environment names; the hint is dropped again
    // so that a later window in the same process gets the real driver.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) Fail("cannot start the video subsystem");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, WindowFlags(headless));
    if (window_ == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("cannot open the window");
    }
    // The software renderer is the reference picture; a window may use the graphics card.
    bool software = headless || options.softwareRenderer;
    // The software renderer's picture goes to the window as it is, not through a GL texture:
    // without a graphics card that texture is drawn in software again, every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : 0);
    if (renderer_ == nullptr && !software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("cannot create a renderer");
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    ScreenSize size = Size();
    log::Info("display: {} {}x{} px, {} renderer", headless ? "headless" : "window", size.width, size.height,
              info.name);
}

Platform::~Platform() {
    if (display_ == Display::None) return;
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ScreenSize Platform::Size() const {
    ScreenSize size;
    if (renderer_ == nullptr) return size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

Vec2 Platform::PixelsPerPoint() const {
    int points_w = 0, points_h = 0;
    if (window_ == nullptr) return {1, 1};
    SDL_GetWindowSize(window_, &points_w, &points_h);
    ScreenSize pixels = Size();
    if (points_w <= 0 || points_h <= 0) return {1, 1};
    return {static_cast<float>(pixels.width) / static_cast<float>(points_w),
            static_cast<float>(pixels.height) / static_cast<float>(points_h)};
}

void Platform::Resize(int width, int height) {
    if (window_ != nullptr) SDL_SetWindowSize(window_, width, height);
}

void Platform::SetTextInput(bool on) {
    if (display_ == Display::None) return;
    on ? SDL_StartTextInput() : SDL_StopTextInput();
}

bool Platform::PollEvent(SDL_Event& event) { return display_ != Display::None && SDL_PollEvent(&event) != 0; }

}  // namespace kl
