#include "app/GameWindow.h"

#include "game/boot/Boot.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kl {

namespace {

// The title bar and the frame around the window: the usable bounds leave them out.
constexpr int kDecorationHeight = 48;

// SDL opens its video subsystem for the question alone; the platform opens it again.
class VideoQuery {
public:
    VideoQuery() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("no display to open a window on: ") + SDL_GetError() +
                                     "; SDL_VIDEODRIVER=dummy runs the game without a window");
        }
    }
    ~VideoQuery() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoQuery(const VideoQuery&) = delete;
    VideoQuery& operator=(const VideoQuery&) = delete;
};

// `DISPLAY is ":0"` or `DISPLAY is not set`.
std::string Described(const char* variable) {
    const char* value = SDL_getenv(variable);
    return std::string(variable) + (value != nullptr ? std::string(" is \"") + value + "\"" : " is not set");
}

}  // namespace

ScreenSize FitPortrait(ScreenSize usable) {
    const int unit = std::max(1, std::min(usable.width / 9, (usable.height - kDecorationHeight) / 16));
    return {9 * unit, 16 * unit};
}

BootOptions GameWindowOptions() {
    BootOptions options{GameDisplay(), 540, 960};
    if (options.display != Display::Window) return options;
    VideoQuery video;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without an X or Wayland display SDL picks its offscreen driver: a window nobody sees.
    if (driver == nullptr || std::string_view(driver) == "offscreen") {
        throw std::runtime_error("no display to open a window on: no X or Wayland display could be opened (" +
                                 Described("DISPLAY") + ", " + Described("WAYLAND_DISPLAY") +
                                 "); SDL_VIDEODRIVER=dummy runs the game without a window");
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const ScreenSize size = FitPortrait({usable.w, usable.h});
        options.width = size.width;
        options.height = size.height;
    }
    return options;
}

}  // namespace kl
