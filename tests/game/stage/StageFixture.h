#pragma once
// A small stage built from a template text, as the stage loader would instantiate it: a
// rope of one link with the man, a cat, a goal zone, a spike and a moving plate under the
// environment root. Tests reach its parts by node name.
#include "engine/content/Loader.h"
#include "engine/runtime/Runtime.h"
#include "game/stage/Rope.h"
#include "game/stage/StageComponents.h"
#include "game/stage/StageController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kl::stagetest {

// Frames of exactly one physics step, so each frame runs the control law once.
constexpr float kStep = 0.02f;

std::string SmallStage(float moveSpeed = 4);

class StageFixture : public ::testing::Test {
protected:
    explicit StageFixture(RuntimeOptions options = {});
    void SetUp() override { Load(SmallStage()); }

    // Instantiates `text` in place of the stage made so far.
    void Load(const std::string& text);
    Node& Named(const std::string& name) const;
    template <class T>
    T& On(const std::string& name) const {
        T* found = Named(name).Get<T>();
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void Frames(int count) { runtime.StepFrames(count, kStep); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }

    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Tweens& tweens = runtime.GetTweens();
    Input& input = runtime.GetInput();
    Node* stage = nullptr;
    StageController* controller = nullptr;
    Rope* rope = nullptr;
    std::shared_ptr<const content::ContentTemplate> source;
};

}  // namespace kl::stagetest
