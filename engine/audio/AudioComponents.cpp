/*
 * Adds AudioSource to a content registry under the name "AudioSource".
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"

namespace kl {

void RegisterAudioComponents(content::Registry& r) { r.Add<AudioSource>("AudioSource"); }

}  // namespace kl
