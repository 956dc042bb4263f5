/*
 * Converts between anchored offsets and node positions, with the node's own position as the truth
 * once the component is created. Sizes are worked out on each call by climbing the RectTransform
 * ancestors to the canvas, so nothing is cached and a parent's new size shows at once in the
 * rectangles below it. Node positions do not follow by themselves: a child stays where it was put
 * until Apply or a setter places it again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace kl {

namespace {

constexpr Rect kCanvas{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

bool RectContains(Rect rect, Vec2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

// The offset is read under the old anchors and written back under the new ones, so the node moves
// with its reference point. On the canvas, going from x anchors 0.5 to 1 moves that point from 0
// to 270, and the node goes 270 right.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Vec2 kept = AnchoredPosition();
    anchorMin = min;
    anchorMax = max;
    SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(Vec2 p) {
    Vec2 kept = AnchoredPosition();
    pivot = p;
    SetAnchoredPosition(kept);
}

// The reference point does not depend on `size`, so the pivot stays put and the rectangle grows
// around it: with pivot x 0.5, 40 more units of width add 20 on each side.
void RectTransform::SetSize(Vec2 s) {
    Vec2 kept = AnchoredPosition();
    size = s;
    SetAnchoredPosition(kept);
}

const RectTransform* RectTransform::ParentTransform() const {
    for (const Node* n = GetNode().Parent(); n != nullptr; n = n->Parent())
        if (const auto* parent = n->Get<RectTransform>()) return parent;
    return nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentTransform();
    return parent != nullptr ? parent->LocalRect() : kCanvas;
}

// With x anchors 0 and 1 on the 540 wide canvas, a size.x of -40 gives a width of 500.
Vec2 RectTransform::RectSize() const {
    Rect parent = ParentRect();
    return {parent.width * (anchorMax.x - anchorMin.x) + size.x, parent.height * (anchorMax.y - anchorMin.y) + size.y};
}

Rect RectTransform::LocalRect() const {
    Vec2 own = RectSize();
    return {-pivot.x * own.x, -pivot.y * own.y, own.x, own.y};
}

// Between apart anchors the pivot picks the point: x anchors 0 and 0.5 with pivot 0.5 give 0.25 of
// the canvas width, -270 + 135 = -135.
Vec2 RectTransform::ReferencePoint() const {
    Rect parent = ParentRect();
    return {parent.x + parent.width * Lerp(anchorMin.x, anchorMax.x, pivot.x),
            parent.y + parent.height * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}

Vec3 RectTransform::ParentToWorld(Vec2 point) const {
    const RectTransform* parent = ParentTransform();
    Vec3 local{point.x, point.y, 0};
    return parent != nullptr ? parent->GetNode().TransformPoint(local) : local;
}

Vec2 RectTransform::WorldToParent(Vec3 world) const {
    const RectTransform* parent = ParentTransform();
    Vec3 local = parent != nullptr ? parent->GetNode().InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

Vec2 RectTransform::AnchoredPosition() const {
    if (!IsCreated()) return anchoredPosition;
    return WorldToParent(GetNode().Position()) - ReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    // Before creation only the field is kept; OnCreate then places the node from it.
    if (!IsCreated()) return;
    Vec3 world = ParentToWorld(ReferencePoint() + position);
    // Layout is flat, so the node keeps its own depth.
    world.z = GetNode().Position().z;
    GetNode().SetPosition(world);
}

// Starts from the stored offset, not the node's present place, so a move made directly on the node
// since the last setter is undone.
void RectTransform::Apply() { SetAnchoredPosition(anchoredPosition); }

void RectTransform::OnCreate() { Apply(); }

Rect RectTransform::CanvasRect() const {
    Rect local = LocalRect();
    const Node& node = GetNode();
    Vec3 corners[] = {node.TransformPoint({local.x, local.y, 0}),
                      node.TransformPoint({local.x + local.width, local.y, 0}),
                      node.TransformPoint({local.x, local.y + local.height, 0}),
                      node.TransformPoint({local.x + local.width, local.y + local.height, 0})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vec3& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return {left, bottom, right - left, top - bottom};
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 point, const Camera& camera, ScreenSize screen) const {
    Vec3 world = camera.ScreenToWorldPoint({point.x, point.y, 0}, screen);
    world.z = GetNode().Position().z;
    Vec3 local = GetNode().InverseTransformPoint(world);
    return {local.x, local.y};
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local, const Camera& camera, ScreenSize screen) const {
    Vec3 world = GetNode().TransformPoint({local.x, local.y, 0});
    Vec3 p = camera.WorldToScreenPoint(world, screen);
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 point, const Camera& camera, ScreenSize screen) const {
    return RectContains(LocalRect(), ScreenToLocalPoint(point, camera, screen));
}

std::optional<Rect> CanvasRectOf(const Node& node) {
    if (const auto* rect = node.Get<RectTransform>()) return rect->CanvasRect();
    return std::nullopt;
}

}  // namespace kl
