/*
 * Ties clip playback into the content system: the fields a content file sets on a player, the
 * event it can bind, the loader for clip files and the two calls that are bound by name.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/content/Fields.h"
#include "engine/content/Handlers.h"
#include "engine/content/Registry.h"

namespace kl {

void AnimationPlayer::Describe(content::Fields<AnimationPlayer>& f) {
    f.Array("clips", &AnimationPlayer::clips);
    f.Field("defaultClip", &AnimationPlayer::defaultClip);
    f.Handler("onClipEnded", &AnimationPlayer::OnClipEnded);
}

void RegisterAnimComponents(content::Registry& registry, Assets& assets) {
    registry.Add<AnimationPlayer>("AnimationPlayer");
    // Assets finds loaders by type, so without this line a clip load fails with "has no loader for
    // its type".
    assets.RegisterLoader<AnimationClip>(&AnimationClip::Load);
    content::Handlers::Add<AnimationPlayer>("AnimationPlayer.PlayDefault", &AnimationPlayer::PlayDefault);
    content::Handlers::Add<AnimationPlayer>("AnimationPlayer.Stop", &AnimationPlayer::Stop);
}

}  // namespace kl
