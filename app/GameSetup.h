#pragma once
// What the game adds to the run time before its one scene loads: its component types and
// asset kinds, then content/scene.json. Shared by the game and the whole-game tests.
namespace kl {

class Runtime;

void RegisterGameTypes(Runtime& runtime);
// False, after a log line naming the file, when the scene cannot be read.
bool LoadGameScene(Runtime& runtime);

}  // namespace kl
