#pragma once
// Makes the physics components known to content files by name, with the fields each one
// describes.
namespace kl::content {
class Registry;
}

namespace kl {

void RegisterPhysicsComponents(content::Registry& registry);

}  // namespace kl
