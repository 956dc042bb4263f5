#pragma once
// The online account's component types, for content files.
namespace kl {
namespace content {
class Registry;
}

void RegisterOnlineComponents(content::Registry& registry);

}  // namespace kl
