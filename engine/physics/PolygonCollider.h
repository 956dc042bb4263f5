#pragma once
// Any simple outline of `points` in the node's local units, either way round: a convex one
// of up to 8 corners makes one shape, any other is cut into triangles.
#include "engine/physics/Collider.h"

#include <utility>
#include <vector>

namespace kl {

class PolygonCollider : public Collider {
public:
    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> points, const kl::ColliderDef& def = {})
        : Collider(def), points_(std::move(points)) {}
    static void Describe(content::Fields<PolygonCollider>& f);

    const std::vector<Vec2>& Points() const { return points_; }

protected:
    const char* TypeName() const override { return "PolygonCollider"; }
    void BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace kl
