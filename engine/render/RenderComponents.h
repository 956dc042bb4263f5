#pragma once
// The render library's components as content can name them.
namespace kl::content {
class Registry;
}

namespace kl {

// Registers "Camera" and "SpriteRenderer".
void RegisterRenderComponents(content::Registry& registry);

}  // namespace kl
