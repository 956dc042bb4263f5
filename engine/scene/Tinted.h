#pragma once
// Anything drawn with a colour that fades can be tinted: sprites, UI images, screen groups
// (which carry an alpha only). Fades work on this, whatever draws it.
#include "engine/scene/Math.h"

namespace kl {

class Tinted {
public:
    virtual ~Tinted() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace kl
