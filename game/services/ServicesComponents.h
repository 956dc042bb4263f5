#pragma once
// The services' component types, for content files.
namespace kl {
namespace content {
class Registry;
}

void RegisterServicesComponents(content::Registry& registry);

}  // namespace kl
