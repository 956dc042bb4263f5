#pragma once
// The rows of star pictures the screens show (the in-game screen, the result screen, a
// stage button): the first `count` show the full star, the rest the empty one.
#include "engine/ui/Image.h"

#include <memory>
#include <span>

namespace kl {

inline void ShowStars(std::span<Image* const> images, int count, const std::shared_ptr<Sprite>& full,
                      const std::shared_ptr<Sprite>& empty) {
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i] != nullptr) images[i]->SetSprite(static_cast<int>(i) < count ? full : empty);
}

}  // namespace kl
