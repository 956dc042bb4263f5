#pragma once
// A rectangle of `size` centred on the node (plus the offset).
#include "engine/physics/Collider.h"

namespace kl {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size, const kl::ColliderDef& def = {}) : Collider(def), size_(size) {}
    static void Describe(content::Fields<BoxCollider>& f);

    Vec2 Size() const { return size_; }

protected:
    const char* TypeName() const override { return "BoxCollider"; }
    void BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace kl
