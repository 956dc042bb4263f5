#pragma once
// The user interface library's components as content can name them.
namespace kl::content {
class Registry;
}

namespace kl {

// Registers "ScreenGroup", "Image", "Button" and "Label".
void RegisterUiComponents(content::Registry& registry);

}  // namespace kl
