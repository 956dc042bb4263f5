#pragma once
// The screens' component types and handlers, for content files.
namespace kl {
namespace content {
class Registry;
}

void RegisterScreenComponents(content::Registry& registry);

}  // namespace kl
