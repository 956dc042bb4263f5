#pragma once
// A capsule of `size` on the node (plus the offset): a box with a half circle at each end,
// standing along `direction`. When its length is no more than its width it is a circle.
#include "engine/physics/Collider.h"

namespace kl {

enum class CapsuleDirection { Vertical, Horizontal };

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(Vec2 size, CapsuleDirection direction, const kl::ColliderDef& def = {})
        : Collider(def), size_(size), direction_(direction) {}
    static void Describe(content::Fields<CapsuleCollider>& f);

    Vec2 Size() const { return size_; }
    CapsuleDirection Direction() const { return direction_; }

protected:
    const char* TypeName() const override { return "CapsuleCollider"; }
    void BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace kl
