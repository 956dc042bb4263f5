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
    explicit RawWorld(b2World& source);

    b2World& World() { return *world_; }
    b2Body* CopyOf(const b2Body* original) const;

private:
    void CopyBody(b2Body& body);
    void CopyJoint(b2Joint& joint);

    std::unique_ptr<b2World> world_;
    std::vector<std::pair<const b2Body*, b2Body*>> bodies_;
};

}  // namespace kl::bench
