#pragma once
// A circle of `radius` on the node (plus the offset); a stretched node grows it by its
// larger scale.
#include "engine/physics/Collider.h"

namespace kl {

class CircleCollider : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius, const kl::ColliderDef& def = {}) : Collider(def), radius_(radius) {}
    static void Describe(content::Fields<CircleCollider>& f);

    float Radius() const { return radius_; }

protected:
    const char* TypeName() const override { return "CircleCollider"; }
    void BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace kl
