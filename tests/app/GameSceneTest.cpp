// The shipped scene boots headless with every service it names and no error.
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/boot/Boot.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigManager.h"
#include "game/online/BackendLogin.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(GameSceneTest, BootsHeadlessWithItsServicesAndNoErrors) {
    log::Capture capture;
    Boot boot({Display::Headless, 540, 960});
    ASSERT_TRUE(boot.LoadScene());
    Runtime& runtime = boot.GetRuntime();
    runtime.StepFrames(30);

    EXPECT_NE(AudioManager::Instance, nullptr);
    EXPECT_NE(ConfigManager::Instance(), nullptr);
    ASSERT_NE(BackendLogin::Instance(), nullptr);
    EXPECT_FALSE(BackendLogin::Instance()->PlayerDisplayName().empty());
    EXPECT_EQ(runtime.GetScene().FindAll<Camera>().size(), 2u);
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
}

}  // namespace
}  // namespace kl
