#pragma once
// The audio library's component types, for content files.
#include "engine/content/Registry.h"

namespace kl {

void RegisterAudioComponents(content::Registry& r);

}  // namespace kl
