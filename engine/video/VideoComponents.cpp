/*
 * Makes VideoClip::Load the loader for clips and binds the content name "VideoPlayer" to the
 * component class.
 */
#include "engine/video/VideoComponents.h"

#include "engine/assets/Assets.h"
#include "engine/content/Registry.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace kl {

void RegisterVideo(Assets& assets, content::Registry& components) {
    assets.RegisterLoader<VideoClip>(&VideoClip::Load);
    components.Add<VideoPlayer>("VideoPlayer");
}

}  // namespace kl
