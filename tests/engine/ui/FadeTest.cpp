// Images and screen groups fade through the tween library like any tinted component.
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenGroup.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

class FadeTest : public testing::Test {
protected:
    // A linear fade to 0 over 0.1 s, sampled at 0.02 s frames: 0.8 after one, 0.4 after
    // three, exactly 0 after five.
    void ExpectFadesOut(Tinted& tinted, const Object& target) {
        Tween fade = runtime.GetTweens().Fade(tinted, 0, 0.1f).SetEase(Ease::Linear);
        runtime.StepFrame(0.02f);
        EXPECT_NEAR(tinted.GetColor().a, 0.8f, 1e-6f);
        runtime.StepFrames(2, 0.02f);
        EXPECT_NEAR(tinted.GetColor().a, 0.4f, 1e-6f);
        runtime.StepFrames(2, 0.02f);
        EXPECT_EQ(tinted.GetColor().a, 0.0f);
        EXPECT_FALSE(fade.IsActive());
        EXPECT_EQ(runtime.GetTweens().ActiveCount(target), 0);
    }

    Runtime runtime;
    Node& node = runtime.GetScene().CreateNode("panel");
};

TEST_F(FadeTest, AnImageFadesItsAlphaAndKeepsItsTint) {
    auto& image = node.Add<Image>();
    image.SetColor({1, 0.5f, 0.25f, 1});
    ExpectFadesOut(image, image);
    Color c = image.GetColor();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.5f);
    EXPECT_EQ(c.b, 0.25f);
}

TEST_F(FadeTest, AScreenGroupFadesItsAlpha) {
    auto& group = node.Add<ScreenGroup>();
    ExpectFadesOut(group, group);
    EXPECT_EQ(group.Alpha(), 0.0f);
}

TEST_F(FadeTest, AScreenGroupsAlphaStaysWithinZeroAndOne) {
    auto& group = node.Add<ScreenGroup>();
    group.SetColor({1, 1, 1, 1.3f});
    EXPECT_EQ(group.Alpha(), 1.0f);
    group.SetAlpha(-0.2f);
    EXPECT_EQ(group.GetColor().a, 0.0f);
}

}  // namespace
}  // namespace kl
