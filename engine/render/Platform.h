#pragma once
// Where the picture goes, by driver: a real window; headless, SDL's dummy video driver for
// tests and tools; or no display at all, for tests of logic. The first two take the same
// road (one SDL window, one SDL renderer); headless only pins the dummy driver, whose only
// renderer is the software one, so its pictures are the same byte for byte on every
// machine. Without a display there is no SDL video: the screen has no area, no device
// events arrive, and the renderer on it draws nothing.
#include "engine/scene/Math.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace kl {

enum class Display { None, Headless, Window };

struct PlatformOptions {
    Display display = Display::Window;
    int width = 540;   // the window's size in points, or the headless target's in pixels
    int height = 960;
    std::string title = "kitline";
    bool softwareRenderer = false;  // pin the software renderer in a window too
};

// A size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
    // None without a display, or in a minimised window: no point can be placed on it.
    bool HasArea() const { return width > 0 && height > 0; }
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

class Platform {
public:
    // Opens the video subsystem, the window and its renderer (none of them without a
    // display); throws std::runtime_error (after logging why) when any cannot be had.
    explicit Platform(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Display GetDisplay() const { return display_; }
    bool IsHeadless() const { return display_ == Display::Headless; }
    // The size of the drawable area in pixels, read afresh on every call: a window may have
    // been resized, and on a high-density display it holds more pixels than points.
    ScreenSize Size() const;
    // Pixels per window point on each axis: pointer events arrive in points.
    Vec2 PixelsPerPoint() const;
    // Resizes the window (in points) or the headless target (in pixels).
    void Resize(int width, int height);
    // The next event of the window and devices; false when there is none.
    bool PollEvent(SDL_Event& event);
    // Whether typed text and input-method composition arrive as events (while a text field
    // has focus); nothing to switch without a display.
    void SetTextInput(bool on);

    SDL_Window* NativeWindow() const { return window_; }
    SDL_Renderer* NativeRenderer() const { return renderer_; }

private:
    Display display_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace kl
