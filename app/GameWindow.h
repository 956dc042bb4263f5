#pragma once
// The size and kind of the game's window: headless when SDL's video driver is the dummy one,
// otherwise the largest portrait window that fits the screen.
#include "engine/render/Platform.h"
#include "game/boot/Boot.h"

namespace kl {

// The largest 9:16 size (in points) that fits `usable` with room for the window's title bar
// and frame, never smaller than 9 x 16.
ScreenSize FitPortrait(ScreenSize usable);

// What the game's run time opens. Throws std::runtime_error saying so when there is no
// display to show a window on (SDL would fall back to an invisible one).
BootOptions GameWindowOptions();

}  // namespace kl
