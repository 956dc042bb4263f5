#pragma once
// A run time stepped one physics step per frame, and small components that tests hang on
// nodes to move them or to hear contacts.
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kl::testing_physics {

// Writes its node's world position in every physics step, as a game controller does.
class Mover : public Component {
public:
    explicit Mover(std::function<Vec3(int step)> path) : path_(std::move(path)) {}
    void OnPhysicsStep() override { GetNode().SetPosition(path_(step_++)); }

private:
    std::function<Vec3(int)> path_;
    int step_ = 0;
};

// Notes every trigger hook as "enter <other node>" or "exit <other node>", with the physics
// step it came in, and can act inside the hook.
class Ear : public Component {
public:
    struct Heard {
        std::string what;
        std::int64_t step;
        Collider* other;
    };
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        Note("exit", other);
        if (onExit) onExit(other);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& h : heard) out.push_back(h.what);
        return out;
    }

    std::vector<Heard> heard;
    std::function<void(Collider&)> onEnter;
    std::function<void(Collider&)> onExit;

private:
    void Note(const char* kind, Collider& other) {
        heard.push_back({std::string(kind) + " " + other.GetNode().Name(),
                         GetScene().GetServices().physics.StepCount(), &other});
    }
};

class PhysicsTest : public testing::Test {
protected:
    // Frames of exactly one physics step each.
    void Steps(int count) { runtime.StepFrames(count, Clock::kPhysicsStep); }
    Node& MakeNode(const std::string& name, Vec3 position, Node* parent = nullptr) {
        Node& node = scene.CreateNode(name, parent);
        node.SetPosition(position);
        return node;
    }

    Runtime runtime;
    Scene& scene = runtime.GetScene();
    PhysicsWorld& world = runtime.Physics();
};

inline ::testing::AssertionResult Near(Vec2 a, Vec2 b, float tolerance) {
    if ((a - b).Length() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not within " << tolerance
                                         << " of (" << b.x << ", " << b.y << ")";
}

inline Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace kl::testing_physics
