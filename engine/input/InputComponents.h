#pragma once
// The input library's components as content can name them.
namespace kl::content {
class Registry;
}

namespace kl {

// Registers "Joystick".
void RegisterInputComponents(content::Registry& registry);

}  // namespace kl
