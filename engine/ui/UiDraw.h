#pragma once
// Plain drawing for the user interface's own shapes (a block of colour, a caret).
#include "engine/scene/Math.h"

namespace kl {

class Renderer;

// A block of `color` centred on `centre`, `size` pixels, blended over what is there.
void FillPixelRect(Renderer& renderer, Vec2 centre, Vec2 size, Color color);

}  // namespace kl
