#pragma once
// The base of the 2D joints. A joint sits on a node with a Body and ties that body to
// `connectedBody`, or to a fixed point of the world when there is none. Anchors are points in
// each node's local units; with `autoConnectedAnchor` the connected anchor is wherever this
// joint's anchor is when the joint is made, so it starts out satisfied. The joint is made as
// soon as both bodies exist (the creation step, or the next step) and goes with either body.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

class b2Joint;
class b2World;

namespace kl::content {
template <class C>
class Fields;
}

namespace kl {

class Body;
class PhysicsWorld;
namespace physics {
class BodyLink;
}

// What content and code set on any joint; the joint keeps it as its own state.
struct JointDef {
    Body* connectedBody = nullptr;  // none: pinned to the world
    Vec2 anchor{};                  // on this node
    Vec2 connectedAnchor{};         // on the connected body's node; in the world when none
    bool autoConnectedAnchor = true;
    bool enableCollision = false;  // may the two bodies collide with each other
};

class Joint : public Component, private JointDef {
public:
    ~Joint() override;

    Body* ConnectedBody() const { return connected_.Get(); }
    // Where the joint holds on this node, in the node's local units.
    Vec2 Anchor() const { return anchor; }
    // The Box2D joint, null until both bodies exist.
    b2Joint* Raw() const { return joint_; }
    // The joint that a Box2D joint was made for.
    static Joint* Of(b2Joint& joint);

    void OnCreate() override;
    void OnDestroyed() override;

protected:
    // Where the joint holds, for a subclass to make its Box2D joint from.
    struct Anchors {
        b2Body* connected;   // Box2D's body A
        b2Body* own;         // Box2D's body B
        b2Vec2 onConnected;  // world point of the connected anchor
        b2Vec2 onOwn;        // world point of this node's anchor
    };

    Joint() = default;
    explicit Joint(const JointDef& def);
    virtual const char* TypeName() const = 0;
    virtual b2Joint* Make(b2World& world, const Anchors& anchors) const = 0;
    // Fills what every Box2D joint definition with two local anchors holds.
    template <class Def>
    void Hold(Def& def, const Anchors& anchors) const;
    template <class J>
    static void DescribeJoint(content::Fields<J>& f);

private:
    friend class PhysicsWorld;
    friend class physics::BodyLink;
    // Makes the Box2D joint when both bodies exist; true once it is made.
    bool TryMake();
    Anchors Place(b2Body& connected, b2Body& own) const;
    void Report(const char* problem);
    // A body went and took the Box2D joint with it.
    void Lost() { joint_ = nullptr; }

    PhysicsWorld* world_ = nullptr;
    Weak<Body> connected_;
    b2Joint* joint_ = nullptr;
    bool reported_ = false;
};

template <class Def>
void Joint::Hold(Def& def, const Anchors& anchors) const {
    def.bodyA = anchors.connected;
    def.bodyB = anchors.own;
    def.localAnchorA = anchors.connected->GetLocalPoint(anchors.onConnected);
    def.localAnchorB = anchors.own->GetLocalPoint(anchors.onOwn);
    def.collideConnected = enableCollision;
}

}  // namespace kl
