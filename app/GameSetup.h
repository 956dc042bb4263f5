#pragma once
// What the game adds to the run time before its one scene loads: its component types and
// asset kinds, then content/scene.json. Shared by the game and the whole-game tests.
#include "engine/render/Platform.h"
#include "game/online/OnlineServices.h"

namespace kl {

class Runtime;

// A window, or the headless target when SDL's video driver is the dummy one: the same code
// path either way.
Display GameDisplay();

// The local backend with the settings of content/settings/backend.json.
OnlineParts GameOnlineParts(Runtime& runtime);
void RegisterGameTypes(Runtime& runtime);
// False, after a log line naming the file, when the scene cannot be read.
bool LoadGameScene(Runtime& runtime);

}  // namespace kl
