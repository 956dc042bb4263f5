#pragma once
// Teaches the asset catalogue to load video clips and the content the VideoPlayer component.
namespace kl {

class Assets;
namespace content {
class Registry;
}

void RegisterVideo(Assets& assets, content::Registry& components);

}  // namespace kl
