#pragma once
// Eases: how a tween's progress over its duration maps to how far its value has moved.
// Every curve maps 0 to 0 and 1 to 1; the back and elastic curves overshoot in between.
// Names are the enum's own, as content files spell them: "Linear", "InOutSine", ...
#include <optional>
#include <string_view>

namespace kl {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};

// The ease of every tween that sets none. This is the one place it is decided.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for `t` in [0, 1]; `t` outside is clamped.
float ApplyEase(Ease ease, float t);

std::string_view EaseName(Ease ease);
// The ease a content file names, or none when the name is unknown (names are case-sensitive).
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace kl
