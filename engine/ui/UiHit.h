#pragma once
// Where the pointer meets the user interface. A UI node's rectangle is its RectTransform's
// when it has one; otherwise a size (already scaled) centred on the node, as for plain
// images and buttons. A press lands on a UI node when the node is active, every screen
// group above it blocks input, and its rectangle holds the pointer.
#include "engine/render/Camera.h"
#include "engine/scene/Math.h"

#include <optional>

namespace kl {

class Component;
class Node;
class Scene;

// The camera that draws the UI and the screen it draws on, or nothing without either.
struct UiView {
    const Camera& camera;
    ScreenSize screen;
};
std::optional<UiView> UiViewOf(const Scene& scene);

// The canvas point under a screen point.
std::optional<Vec2> CanvasPointAt(const Scene& scene, Vec2 screen);

// The node's rectangle in canvas units.
Rect UiRectOf(const Node& node, Vec2 sizeWithoutTransform);

// Whether a press at `screen` lands on the component's node.
bool UiHit(const Component& component, Vec2 sizeWithoutTransform, Vec2 screen);

}  // namespace kl
