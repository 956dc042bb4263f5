#pragma once
// Two-sided segments joining `points` in turn, for ground lines and walls; they have no mass.
#include "engine/physics/Collider.h"

#include <utility>
#include <vector>

namespace kl {

class EdgeCollider : public Collider {
public:
    EdgeCollider() = default;
    explicit EdgeCollider(std::vector<Vec2> points, const kl::ColliderDef& def = {})
        : Collider(def), points_(std::move(points)) {}
    static void Describe(content::Fields<EdgeCollider>& f);

    const std::vector<Vec2>& Points() const { return points_; }

protected:
    const char* TypeName() const override { return "EdgeCollider"; }
    void BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace kl
