/*
 * Turns the current state of a Box2D world into a flat list of coloured segments, without changing
 * the world. PhysicsDebugLines walks the enabled bodies, sends each fixture through Outline and
 * each joint through JointLines, and these append to one shared vector through Line. Shapes are
 * stored in their body's frame, so Outline applies the body's transform to every point, while
 * joint anchors come from Box2D as world points already.
 */
#include "engine/physics/PhysicsDebugLines.h"

#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsMath.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <numbers>

namespace kl::physics {

namespace {

// Half the size of the cross that marks a hinge's pin.
constexpr float kPinMark = 0.05f;

// Sleep shows on dynamic bodies only; static and kinematic ones keep their colour whether awake or
// not.
Color BodyColor(const b2Body& body) {
    switch (body.GetType()) {
        case b2_staticBody: return DebugColors::kStatic;
        case b2_kinematicBody: return DebugColors::kKinematic;
        default: return body.IsAwake() ? DebugColors::kDynamic : DebugColors::kSleeping;
    }
}

void Line(std::vector<DebugLine>& out, b2Vec2 a, b2Vec2 b, Color color) {
    out.push_back({FromB2(a), FromB2(b), color});
}

void Outline(std::vector<DebugLine>& out, const b2Transform& xf, const b2Shape& shape, Color color) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            auto& circle = static_cast<const b2CircleShape&>(shape);
            b2Vec2 centre = b2Mul(xf, circle.m_p);
            // The point i sixteenths of a full turn round the circle: i = 4 gives a quarter turn,
            // the point straight above the centre. The angle is measured from the world's x axis,
            // so the rim itself does not turn with the body.
            auto rim = [&](int i) {
                float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
                return centre + circle.m_radius * b2Vec2(std::cos(a), std::sin(a));
            };
            // The last side runs from rim(15) to rim(16), a full turn, which closes the circle.
            for (int i = 0; i < kCircleSides; ++i) Line(out, rim(i), rim(i + 1), color);
            // The spoke follows the body's own x axis, so it is the one line here that shows
            // rotation.
            Line(out, centre, centre + circle.m_radius * xf.q.GetXAxis(), color);
            break;
        }
        case b2Shape::e_polygon: {
            auto& polygon = static_cast<const b2PolygonShape&>(shape);
            // The modulo joins the last corner to the first: with 4 corners, i = 3 draws from
            // corner 3 to corner 0.
            for (int i = 0; i < polygon.m_count; ++i)
                Line(out, b2Mul(xf, polygon.m_vertices[i]),
                     b2Mul(xf, polygon.m_vertices[(i + 1) % polygon.m_count]), color);
            break;
        }
        case b2Shape::e_edge: {
            auto& edge = static_cast<const b2EdgeShape&>(shape);
            Line(out, b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2), color);
            break;
        }
        default: break;  // the colliders make no chain shapes
    }
}

void JointLines(std::vector<DebugLine>& out, b2Joint& joint) {
    Color c = DebugColors::kJoint;
    b2Vec2 a = joint.GetAnchorA(), b = joint.GetAnchorB();
    // From each body's origin to its anchor, except the world's ground, which sits at 0.
    if (BodyLink::Of(*joint.GetBodyA()) != nullptr) Line(out, joint.GetBodyA()->GetPosition(), a, c);
    // For a hinge the two anchors coincide while the joint holds, so a visible line here means it
    // is being pulled apart; for a distance joint it is the span between the bodies.
    Line(out, a, b, c);
    Line(out, joint.GetBodyB()->GetPosition(), b, c);
    if (joint.GetType() == e_revoluteJoint) {
        // Two diagonal strokes cross at body B's anchor. The mark has a fixed size in world units
        // and does not turn with the body.
        Line(out, b + b2Vec2(-kPinMark, -kPinMark), b + b2Vec2(kPinMark, kPinMark), c);
        Line(out, b + b2Vec2(-kPinMark, kPinMark), b + b2Vec2(kPinMark, -kPinMark), c);
    }
}

}  // namespace

std::vector<DebugLine> PhysicsDebugLines(const b2World& world) {
    std::vector<DebugLine> out;
    for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        // Disabled bodies keep their fixtures in Box2D but take no part in the simulation, so they
        // are not drawn.
        if (!body->IsEnabled()) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            // The trigger colour wins over the body's type and sleep state.
            Color color = f->IsSensor() ? DebugColors::kTrigger : BodyColor(*body);
            Outline(out, body->GetTransform(), *f->GetShape(), color);
        }
        // Each joint once, from its body B; both of its bodies in the simulation.
        for (const b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next)
            if (edge->joint->GetBodyB() == body && edge->other->IsEnabled()) JointLines(out, *edge->joint);
    }
    return out;
}

}  // namespace kl::physics
