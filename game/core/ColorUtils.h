#pragma once
// Colours the game starts its fades from.
#include "engine/scene/Math.h"

namespace kl {

struct ColorUtils {
    // White, fully transparent: an image set to it and then faded to opaque white shows
    // its own colours without a flash of another tint.
    static constexpr Color ClearWhite{1, 1, 1, 0};
};

}  // namespace kl
