/*
 * Builds the test stage from JSON text and finds its parts. The constructor registers the
 * component types, Load parses and instantiates a text and then points stage, controller and rope
 * at the result, and Named walks the live scene from its roots. Registration has to come first,
 * because the loader is handed that registry.
 */
#include "tests/game/stage/StageFixture.h"

#include <fmt/format.h>

#include <functional>

namespace kl::stagetest {

// The text is a format string, so each literal brace is doubled and the lone {} takes moveSpeed.
// The hinges start closed: the link's centre 11.5 plus anchor 0.5 meets the control point at 12,
// and the man's 10.65 plus 0.35 meets the link's lower end at 11. Moving one of these nodes means
// moving its anchors too.
std::string SmallStage(float moveSpeed) {
    return fmt::format(R"({{"nodes": [{{"id": "stage", "name": "Test Stage",
  "components": [{{"type": "StageController",
                   "fields": {{"cat": "#cat", "environmentObjectRoot": "#environment"}}}}],
  "children": [
    {{"id": "rope", "components": [{{"type": "Rope", "fields": {{"controlledTransform": "#control",
       "moveSpeed": {}, "manTransform": "#man", "interactor": "#man"}}}}],
     "children": [
       {{"id": "control", "position": [0, 12, 0], "components": [{{"type": "Body", "fields": {{"type": "Kinematic"}}}}]}},
       {{"id": "link", "position": [0, 11.5, 0], "components": [
          {{"type": "Body", "fields": {{"mass": 0.05}}}}, {{"type": "BoxCollider", "fields": {{"size": [0.06, 1]}}}},
          {{"type": "HingeJoint", "fields": {{"connectedBody": "#control", "anchor": [0, 0.5]}}}}]}},
       {{"id": "man", "position": [0, 10.65, 0], "components": [
          {{"type": "Body", "fields": {{"mass": 0.3}}}}, {{"type": "BoxCollider", "fields": {{"size": [0.3, 0.6]}}}},
          {{"type": "HingeJoint", "fields": {{"connectedBody": "#link", "anchor": [0, 0.35]}}}},
          {{"type": "EnvironmentInteractor"}}, {{"type": "SpriteRenderer"}}]}}]}},
    {{"id": "cat", "position": [2, 12.5, 0], "children": [{{"id": "catSprite", "components": [{{"type": "SpriteRenderer"}}]}}]}},
    {{"id": "environment", "children": [
       {{"id": "goal", "position": [2, 12.5, 0], "components": [
          {{"type": "CircleCollider", "fields": {{"radius": 0.4, "isTrigger": true}}}},
          {{"type": "DestinationTrigger"}}, {{"type": "SpriteRenderer"}}]}},
       {{"id": "spike", "position": [-2, 7, 0], "components": [
          {{"type": "CircleCollider", "fields": {{"radius": 0.25, "isTrigger": true}}}},
          {{"type": "SpikeTrigger"}}, {{"type": "SpriteRenderer"}}]}},
       {{"id": "wall", "position": [-2.5, 12, 0], "components": [
          {{"type": "BoxCollider", "fields": {{"size": [0.5, 0.5]}}}}, {{"type": "BoxCollider", "fields": {{"size": [0.2, 2]}}}},
          {{"type": "SpriteRenderer"}}]}},
       {{"id": "plateHolder", "children": [
          {{"id": "plateStart", "position": [-1, 6, 0]}}, {{"id": "plateEnd", "position": [1, 6, 0]}},
          {{"id": "plate", "position": [-1, 6, 0], "components": [
             {{"type": "Body", "fields": {{"type": "Kinematic"}}}}, {{"type": "BoxCollider", "fields": {{"size": [1, 0.2]}}}},
             {{"type": "MovingPlate", "fields": {{"startPoint": "#plateStart", "endPoint": "#plateEnd"}}}}]}}]}}]}}]}}]}})",
                       moveSpeed);
}

StageFixture::StageFixture(RuntimeOptions options) : runtime(options) {
    RegisterStageComponents(runtime.Components());
}

void StageFixture::Load(const std::string& text) {
    content::Loader loader(runtime.Components(), &runtime.GetAssets(), runtime.GetAssets().Root());
    source = loader.Parse(text, "test-stage.json");
    // A text that fails to parse returns here, before the old stage is destroyed. The assertion
    // leaves only Load, so the calling test carries on with the earlier pointers.
    ASSERT_NE(source, nullptr);
    if (stage != nullptr) scene.Destroy(*stage);
    stage = &scene.Instantiate(*source, nullptr);
    controller = stage->Get<StageController>();
    rope = stage->FindInChildren<Rope>();
}

// Searches depth first, a parent before its children, and returns the first match, so names should
// be unique. Nodes given no name in the text are found by their id.
Node& StageFixture::Named(const std::string& name) const {
    std::function<Node*(Node&)> find = [&](Node& node) -> Node* {
        if (node.Name() == name) return &node;
        for (int i = 0; i < node.ChildCount(); ++i)
            if (Node* found = find(node.Child(i))) return found;
        return nullptr;
    };
    for (int i = 0; i < scene.RootCount(); ++i)
        if (Node* found = find(scene.Root(i))) return *found;
    ADD_FAILURE() << "no node " << name;
    // Gives the caller a valid reference after the failure is recorded, which requires that a
    // stage was loaded.
    return *stage;
}

}  // namespace kl::stagetest
