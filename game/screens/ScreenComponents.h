#pragma once
// The screens' component types and handlers, for content files.
namespace kl {
class Assets;
namespace content {
class Registry;
}

void RegisterScreenComponents(content::Registry& registry);
// The screens' configuration assets: the star count definition.
void RegisterScreenAssets(Assets& assets);

}  // namespace kl
