#include "app/GameWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kl {
namespace {

TEST(GameWindow, IsTheLargestPortraitSizeThatFitsTheScreen) {
    struct Case {
        ScreenSize usable;
        ScreenSize window;
    };
    const Case cases[] = {
        {{1366, 768}, {405, 720}},    // a laptop screen: 540 x 960 would be cut off
        {{1366, 741}, {387, 688}},    // the same with a panel
        {{1920, 1080}, {576, 1024}},
        {{3840, 2160}, {1188, 2112}},
        {{300, 2000}, {297, 528}},    // narrow: the width decides
        {{10, 10}, {9, 16}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitPortrait(c.usable), c.window) << c.usable.width << "x" << c.usable.height;
    }
}

TEST(GameWindow, HeadlessKeepsTheReferenceSize) {
    const BootOptions options = GameWindowOptions();  // tests run with the dummy driver
    EXPECT_EQ(options.display, Display::Headless);
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
}

// Without an X or Wayland display SDL would give an invisible window; the game says so.
TEST(GameWindow, NoDisplayIsSaidRatherThanAnInvisibleWindow) {
    const std::string before = std::getenv("SDL_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        GameWindowOptions();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("no display to open a window on")) << e.what();
        EXPECT_NE(std::string(e.what()).find("DISPLAY"), std::string::npos) << e.what();
    }
    setenv("SDL_VIDEODRIVER", before.c_str(), 1);
}

}  // namespace
}  // namespace kl
