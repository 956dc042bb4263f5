/*
 * Drives cameras and sprite renderers through the field lists that content uses, instead of
 * through their setters. Each test adds a component to a new node, applies a JSON object to it
 * under the type's registered name, and reads the result back through the getters. The fixture's
 * registry supplies the field list, and its runtime supplies the scene and the assets.
 */
#include "engine/content/ApplyFields.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kl {
namespace {

class RenderComponentsTest : public testing::Test {
protected:
    RenderComponentsTest() { RegisterRenderComponents(registry); }
    Node& NewNode() { return runtime.GetScene().CreateNode("node"); }
    // The result of Find is dereferenced at once, so `type` must be a name that
    // RegisterRenderComponents has registered.
    bool Apply(const std::string& type, Component& component, const char* fields) {
        return content::ApplyFields(registry.Find(type)->FieldList(), component, nlohmann::json::parse(fields),
                                    {{}, &runtime.GetAssets()});
    }
    content::Registry registry;
    Runtime runtime;
};

TEST_F(RenderComponentsTest, ACameraTakesItsFieldsFromContent) {
    auto& camera = NewNode().Add<Camera>();
    ASSERT_TRUE(Apply("Camera", camera, R"({
        "orthographicSize": 480, "rectPosition": [0, 0.1], "rectSize": [1, 0.8], "depth": 2,
        "cullingMask": "UI", "clearBackground": true, "backgroundColor": [0.5, 0.25, 0, 1]})"));
    EXPECT_EQ(camera.OrthographicSize(), 480);
    EXPECT_EQ(camera.GetRect(), (Rect{0, 0.1f, 1, 0.8f}));
    EXPECT_EQ(camera.Depth(), 2);
    EXPECT_EQ(camera.Culling(), CullingMask::UI);
    EXPECT_TRUE(camera.ClearsBackground());
    EXPECT_EQ(camera.BackgroundColor(), (Color{0.5f, 0.25f, 0, 1}));
}

TEST_F(RenderComponentsTest, AContentRectReachingPastTheScreenIsClampedLikeASetOne) {
    auto& camera = NewNode().Add<Camera>();
    // The rect asked for spans x -0.5..0.5 and y 0.5..1.5. Cut to the unit square it keeps x
    // 0..0.5 and y 0.5..1, so the part outside is dropped and the rect is not moved.
    ASSERT_TRUE(Apply("Camera", camera, R"({"rectPosition": [-0.5, 0.5], "rectSize": [1, 1]})"));
    EXPECT_EQ(camera.GetRect(), (Rect{0, 0.5f, 0.5f, 0.5f}));
}

TEST_F(RenderComponentsTest, ASpriteRendererTakesItsSpriteByPathUnderContent) {
    auto& sprite = NewNode().Add<SpriteRenderer>();
    ASSERT_TRUE(Apply("SpriteRenderer", sprite, R"({
        "sprite": "sprites/cat.svg", "color": [1, 1, 1, 0.5], "sortOrder": -2, "flipX": true,
        "size": [0.9, 0.8], "layer": "UI"})"));
    ASSERT_NE(sprite.GetSprite(), nullptr);
    // This is the width of cat.svg itself, so resizing that picture in the content breaks the
    // test.
    EXPECT_EQ(sprite.GetSprite()->Width(), 45);
    EXPECT_EQ(sprite.GetColor().a, 0.5f);
    EXPECT_EQ(sprite.SortOrder(), -2);
    EXPECT_TRUE(sprite.FlipX());
    EXPECT_FALSE(sprite.FlipY());
    EXPECT_EQ(sprite.SizeOverride(), (Vec2{0.9f, 0.8f}));
    EXPECT_EQ(sprite.DrawLayer(), Layer::UI);
}

TEST_F(RenderComponentsTest, AnUnknownLayerIsRefused) {
    auto& sprite = NewNode().Add<SpriteRenderer>();
    EXPECT_FALSE(Apply("SpriteRenderer", sprite, R"({"layer": "Sky"})"));
    // The refused field must also leave the layer as it was on the new component.
    EXPECT_EQ(sprite.DrawLayer(), Layer::World);
}

}  // namespace
}  // namespace kl
