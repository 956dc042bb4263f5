#pragma once
// A plain Box2D world holding copies of another world's bodies, fixtures and joints, made
// through Box2D's own definitions: the yardstick the run time's physics step is measured by.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace kl::bench {

class RawWorld {
public:
    // Copies every body of `source` (its ground included), its fixtures, mass and joints.
    explicit RawWorld(const b2World& source);

    b2World& World() { return *world_; }
    // The copies of `source`'s kinematic bodies, in its order.
    const std::vector<b2Body*>& Kinematic() const { return kinematic_; }
    b2Body* CopyOf(const b2Body* original) const;

private:
    void CopyBody(const b2Body& body);
    void CopyJoint(const b2Joint& joint);

    std::unique_ptr<b2World> world_;
    std::vector<std::pair<const b2Body*, b2Body*>> bodies_;
    std::vector<b2Body*> kinematic_;
};

}  // namespace kl::bench
