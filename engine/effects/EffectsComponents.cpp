/*
 * Adds the player and its six concrete parts to the given registry, each under its own class name;
 * ShakePart is absent, being abstract, so only its two subclasses are listed.
 */
#include "engine/effects/EffectsComponents.h"

#include "engine/content/Registry.h"
#include "engine/effects/EffectParts.h"
#include "engine/effects/EffectPlayer.h"

namespace kl {

void RegisterEffectsComponents(content::Registry& registry) {
    registry.Add<EffectPlayer>("EffectPlayer");
    registry.Add<ScalePunch>("ScalePunch");
    registry.Add<PositionShake>("PositionShake");
    registry.Add<RotationWobble>("RotationWobble");
    registry.Add<ColorFlash>("ColorFlash");
    registry.Add<EffectSound>("EffectSound");
    registry.Add<CameraShake>("CameraShake");
}

}  // namespace kl
