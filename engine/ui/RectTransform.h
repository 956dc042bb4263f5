#pragma once
// The rectangle of a user interface node, laid out on the 540 x 960 reference canvas.
//
// Canvas units are the UI camera's world units: the canvas is centred on (0, 0), y grows
// up, and the camera fit scales it to the portrait viewport on any window, so one canvas
// unit is a reference pixel whatever the window's size.
//
// A rectangle lies in its parent's: the nearest ancestor node with a RectTransform, or
// the canvas when there is none. Anchors (min and max, fractions of the parent's size)
// mark where its corners hang; equal anchors pin it to one point of the parent and `size`
// is its size, apart anchors stretch it with the parent and `size` is added to the stretch.
// `pivot` (fractions of its own size) is the point that sits `anchoredPosition` away from
// the anchors' reference point; the node's position is that pivot, so moving, scaling or
// tweening the node moves and scales its rectangle too.
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

#include <optional>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Node;

inline constexpr float kCanvasWidth = 540;
inline constexpr float kCanvasHeight = 960;

// Whether `point` lies in `rect` (edges included).
bool RectContains(Rect rect, Vec2 point);

class RectTransform : public Component {
public:
    static void Describe(content::Fields<RectTransform>& f);

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 p);
    Vec2 Size() const { return size; }
    void SetSize(Vec2 s);
    // The pivot's offset from the anchors' reference point, read from the node's place.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Width and height in the node's own units (before the node's scale).
    Vec2 RectSize() const;
    // The rectangle in the node's own units: its lower-left corner relative to the pivot.
    Rect LocalRect() const;
    // The rectangle in canvas units (scale included; with a rotation, the box around it).
    Rect CanvasRect() const;
    // The rectangle of the parent it lies in, in that parent's own units.
    Rect ParentRect() const;

    // A screen point (pixels, top left) as a point in this node's own units, through
    // `camera` on a screen of `screen` pixels.
    Vec2 ScreenToLocalPoint(Vec2 point, const Camera& camera, ScreenSize screen) const;
    Vec2 LocalToScreenPoint(Vec2 local, const Camera& camera, ScreenSize screen) const;
    // Whether the screen point falls inside the rectangle.
    bool ContainsScreenPoint(Vec2 point, const Camera& camera, ScreenSize screen) const;

    // Places the node again where its anchors say (after its parent's size changed).
    void Apply();

    void OnCreate() override;

private:
    const RectTransform* ParentTransform() const;
    // The anchors' reference point for the pivot, in the parent's own units.
    Vec2 ReferencePoint() const;
    // Maps a point of the parent's own units into the world (canvas units).
    Vec3 ParentToWorld(Vec2 point) const;
    Vec2 WorldToParent(Vec3 world) const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 size{100, 100};
};

// The rectangle of `node` in canvas units when it has a RectTransform.
std::optional<Rect> CanvasRectOf(const Node& node);

}  // namespace kl
