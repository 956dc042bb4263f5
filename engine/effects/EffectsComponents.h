#pragma once
// The effects library's components as content names them: "EffectPlayer" and its parts
// "ScalePunch", "PositionShake", "RotationWobble", "ColorFlash", "EffectSound" and
// "CameraShake".
namespace kl::content {
class Registry;
}

namespace kl {

void RegisterEffectsComponents(content::Registry& registry);

}  // namespace kl
