/*
 * Keeps the control point and a first-frame record of the chain's bodies as parallel vectors,
 * where index i means the same body in each. TakeSnapshot fills them together and ResetState walks
 * them together, so a value added to one must be added to all. The stage controller moves the rope
 * through SetCurrentPosition, stepping on from currentPosition.
 */
#include "game/stage/Rope.h"

#include "engine/content/Fields.h"
#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/stage/EnvironmentInteractor.h"
#include "game/stage/RopeRenderer.h"

namespace kl {

void Rope::Describe(content::Fields<Rope>& f) {
    f.Ref("controlledTransform", &Rope::controlledTransform);
    f.Field("moveSpeed", &Rope::moveSpeed);
    f.Ref("manTransform", &Rope::manTransform);
    f.Ref("interactor", &Rope::interactor);
}

void Rope::SetCurrentPosition(Vec3 position) {
    currentPosition = position;
    if (controlledTransform != nullptr) controlledTransform->SetPosition(position);
}

// Needs manTransform to be set; StageController::GetManPosition checks that before it calls.
Vec2 Rope::GetManPosition() const {
    Vec3 p = manTransform->Position();
    return {p.x, p.y};
}

void Rope::OnCreate() {
    if (Get<RopeRenderer>() == nullptr) GetNode().Add<RopeRenderer>();
}

void Rope::OnFirstFrame() { TakeSnapshot(); }

void Rope::TakeSnapshot() {
    Vec3 control = controlledTransform != nullptr ? controlledTransform->Position() : Vec3{};
    currentPosition = control;
    initPosition = {control.x, control.y};
    rigidBodies.clear();
    initRigidBodyPositions.clear();
    initTransformPositions.clear();
    initRotations.clear();
    initEnabled.clear();
    // The bodies themselves are remembered, not looked up again at reset, so the man is still
    // restored after his death has moved him to another parent.
    for (Body* body : GetNode().FindAllInChildren<Body>()) {
        rigidBodies.emplace_back(body);
        Vec2 p = body->PhysicsPosition();
        initRigidBodyPositions.push_back({p.x, p.y, 0});
        initTransformPositions.push_back(body->GetNode().Position());
        initRotations.push_back(body->GetNode().Rotation());
        initEnabled.push_back(body->Enabled());
    }
    snapshotTaken_ = true;
}

void Rope::ResetState() {
    // Before the first frame there is nothing to go back to; the controller never asks.
    if (!snapshotTaken_) return;
    for (std::size_t i = 0; i < rigidBodies.size(); ++i) {
        Body* found = rigidBodies[i].Get();
        if (found == nullptr) continue;
        Body& body = *found;
        // The man's body, if he fell, takes part in the simulation again; one the stage had
        // switched off stays off.
        body.SetEnabled(initEnabled[i]);
        body.SetLinearVelocity({0, 0});
        body.SetPhysicsPosition({initRigidBodyPositions[i].x, initRigidBodyPositions[i].y});
        body.GetNode().SetPosition(initTransformPositions[i]);
        body.GetNode().SetRotation(initRotations[i]);
    }
    // Comes after the loop so that currentPosition agrees with the restored chain; otherwise the
    // next physics step would go on from where the last run ended. A control point that began at
    // (1, 5, 2) returns to (1, 5, 0).
    SetCurrentPosition({initPosition.x, initPosition.y, 0});
}

}  // namespace kl
