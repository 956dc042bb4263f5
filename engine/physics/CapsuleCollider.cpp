/*
 * Builds the capsule in scaled units, as a rectangle with a circle at each end, or as a single
 * circle when no straight part is left.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ShapeList.h"

#include <algorithm>
#include <cmath>

namespace kl {

void CapsuleCollider::BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const {
    // Worked out in scaled units, so a stretched node stretches the straight part and the
    // caps stay round.
    bool vertical = direction_ == CapsuleDirection::Vertical;
    float width = std::abs(vertical ? size_.x * frame.scale.x : size_.y * frame.scale.y);
    float length = std::abs(vertical ? size_.y * frame.scale.y : size_.x * frame.scale.x);
    float radius = width / 2;
    // Size 0.5 by 1, upright at scale 1, gives radius 0.25 and half 0.25; doubling the height
    // scale makes half 0.75 and leaves the radius. The clamp to 0 selects the single circle below.
    float half = std::max(0.0f, length / 2 - radius);
    Vec2 centre{Offset().x * frame.scale.x, Offset().y * frame.scale.y};
    Vec2 along = vertical ? Vec2{0, 1} : Vec2{1, 0};
    Vec2 across = vertical ? Vec2{1, 0} : Vec2{0, 1};
    if (half > 0) {
        Vec2 a = along * half, c = across * radius;
        out.AddPolygon({frame.Place(centre - a - c), frame.Place(centre - a + c), frame.Place(centre + a + c),
                        frame.Place(centre + a - c)});
        out.AddCircle(frame.Place(centre + a), radius);
        out.AddCircle(frame.Place(centre - a), radius);
    } else {
        out.AddCircle(frame.Place(centre), radius);
    }
}

}  // namespace kl
