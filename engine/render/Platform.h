#pragma once
// Where the picture goes: a real window, or SDL's dummy video driver for tests and tools.
// Both take the same road (one SDL window, one SDL renderer); headless only pins the
// dummy driver, whose only renderer is the software one, so its pictures are the same
// byte for byte on every machine.
#include "engine/scene/Math.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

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
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

class Platform {
public:
    // Opens the video subsystem, the window and its renderer; throws std::runtime_error
    // (after logging why) when any of them cannot be had.
    explicit Platform(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool IsHeadless() const { return headless_; }
    // The size of the drawable area in pixels, read afresh on every call: a window may have
    // been resized, and on a high-density display it holds more pixels than points.
    ScreenSize Size() const;
    // Pixels per window point on each axis: pointer events arrive in points.
    Vec2 PixelsPerPoint() const;
    // Resizes the window (in points) or the headless target (in pixels).
    void Resize(int width, int height);

    SDL_Window* NativeWindow() const { return window_; }
    SDL_Renderer* NativeRenderer() const { return renderer_; }

private:
    bool headless_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace kl
