#pragma once
// The user interface library's components as content can name them.
namespace kl::content {
class Registry;
}

namespace kl {

// Registers the user interface components by their class names.
void RegisterUiComponents(content::Registry& registry);

}  // namespace kl
