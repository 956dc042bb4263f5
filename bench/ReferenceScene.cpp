/*
 * Builds the rope scene from components and replays the same motion on a raw Box2D copy. Both
 * sides take the anchor's place from AnchorAt, a pure function of the step number, so they follow
 * one path as long as their step counts agree. The raw copy is made from a scene that has already
 * stepped, and carries on from its count.
 */
#include "bench/ReferenceScene.h"

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"

#include <cmath>

namespace kl::bench {

namespace {

constexpr int kLinks = 12;
constexpr Vec2 kLink{0.1f, 0.5f};
constexpr float kManRadius = 0.3f;
constexpr Vec2 kTop{0, 8};
constexpr float kSweepSpeed = 3;   // units per second
constexpr int kSweepSteps = 60;    // steps each way
constexpr float kSpin = 180;       // degrees per second
// Box2D never collides two fixtures that share a negative group, so neighbouring links, which meet
// end to end, do not push each other apart.
constexpr int kRopeGroup = -1;

// Writes the anchor's node each physics step, as the game's controller writes its control
// point; the run time drives the kinematic body there by velocity.
class AnchorSweep : public Component {
public:
    void OnPhysicsStep() override {
        // Counts up first: the anchor is created at AnchorAt(0), the middle, so the first step
        // aims for AnchorAt(1).
        Vec2 at = AnchorAt(++step_);
        GetNode().SetPosition({at.x, at.y, 0});
    }

private:
    std::int64_t step_ = 0;
};

class SpikeEar : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++heard; }
    int heard = 0;
};

}  // namespace

Vec2 AnchorAt(std::int64_t step) {
    // A triangle wave about the middle: kSweepSteps steps one way, then back.
    std::int64_t phase = (step + kSweepSteps / 2) % (2 * kSweepSteps);
    // Step 0 has phase 30 and along 30, so x is 0; step 30 reaches along 60, the right end; step
    // 60 is back in the middle; step 90 has phase 0, the left end.
    std::int64_t along = phase < kSweepSteps ? phase : 2 * kSweepSteps - phase;
    float x = (static_cast<float>(along) - kSweepSteps / 2.0f) * kSweepSpeed * Clock::kPhysicsStep;
    return {kTop.x + x, kTop.y};
}

ReferenceScene::ReferenceScene() {
    Scene& scene = runtime_.GetScene();
    anchor_ = &scene.CreateNode("Anchor");
    anchor_->SetPosition({kTop.x, kTop.y, 0});
    anchor_->Add<Body>(BodyDef{.type = BodyType::Kinematic});
    anchor_->Add<AnchorSweep>();
    // The body the next hinge hangs from: the anchor first, then each link in turn, and the last
    // link for the man.
    Body* above = anchor_->Get<Body>();
    for (int i = 0; i < kLinks; ++i) {
        Node& link = scene.CreateNode("Link");
        // Centres run from 7.75 down to 2.25, so the rope ends at 2 and the man's centre is at
        // 1.7.
        link.SetPosition({kTop.x, kTop.y - kLink.y * (i + 0.5f), 0});
        link.Add<Body>();
        link.Add<BoxCollider>(kLink, ColliderDef{.layer = "Rope", .group = kRopeGroup});
        link.Add<HingeJoint>(JointDef{.connectedBody = above, .anchor = {0, kLink.y / 2}});
        above = link.Get<Body>();
    }
    Node& man = scene.CreateNode("Man");
    man.SetPosition({kTop.x, kTop.y - kLink.y * kLinks - kManRadius, 0});
    man.Add<Body>();
    man.Add<CircleCollider>(kManRadius, ColliderDef{.layer = "Man"});
    man.Add<HingeJoint>(JointDef{.connectedBody = above, .anchor = {0, kManRadius}});
    for (int i = 0; i < 6; ++i) {
        Node& spike = scene.CreateNode("Spike");
        spike.SetPosition({-2.5f + i, man.Position().y + 0.5f, 0});
        Body& body = spike.Add<Body>(BodyDef{.type = BodyType::Kinematic});
        body.SetAngularVelocity(i % 2 == 0 ? kSpin : -kSpin);
        spike.Add<PolygonCollider>(std::vector<Vec2>{{-0.2f, -0.2f}, {0.2f, -0.2f}, {0, 0.25f}},
                                   ColliderDef{.isTrigger = true, .layer = "Hazard"});
        spike.Add<SpikeEar>();
    }
    runtime_.StepFrame(Clock::kPhysicsStep);  // the creation and first-frame steps
}

int ReferenceScene::SpikeContacts() {
    int heard = 0;
    // The spikes are made without a parent, so looking at the root nodes finds them.
    for (int i = 0; i < runtime_.GetScene().RootCount(); ++i)
        if (auto* ear = runtime_.GetScene().Root(i).Get<SpikeEar>()) heard += ear->heard;
    return heard;
}

// raw_ is declared before anchor_, so the copied world exists when CopyOf looks up the anchor in
// it.
RawReferenceScene::RawReferenceScene(ReferenceScene& scene)
    : raw_(scene.GetRuntime().Physics().Raw()), anchor_(raw_.CopyOf(scene.Anchor().Get<Body>()->Raw())) {
    raw_.World().SetContactListener(&listener_);
    step_ = scene.GetRuntime().Physics().StepCount();
}

void RawReferenceScene::Step() {
    const float step = Clock::kPhysicsStep;
    Vec2 next = AnchorAt(++step_);
    b2Vec2 at = anchor_->GetPosition();
    // The velocity that covers the remaining distance in one step; measuring from the body's
    // actual position keeps rounding errors from adding up.
    anchor_->SetLinearVelocity({(next.x - at.x) / step, (next.y - at.y) / step});
    raw_.World().Step(step, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
}

void RawReferenceScene::Listener::BeginContact(b2Contact* contact) {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) ++begins;
}

}  // namespace kl::bench
