#pragma once
// A developer's aid the scene may carry. Keypad 1 wipes everything stored on the device;
// keypad 2 marks the first 40 stages cleared with three stars each. On its first frame it
// also points JAVA_HOME at the build machine's JDK (from content/settings/developer.json,
// key "javaHome"), for the build tools that this process starts.
#include "engine/scene/Component.h"

#include <filesystem>
#include <string>

namespace kl {

class Store;

class CustomTestController : public Component {
public:
    CustomTestController() = default;
    // Reads the JDK directory from `settingsFile` instead of the content's.
    explicit CustomTestController(std::filesystem::path settingsFile) : settingsFile(std::move(settingsFile)) {}

    // The MD5 digest of the UTF-8 bytes of `text`, as 32 lower-case hex digits.
    static std::string Md5Sum(const std::string& text);

    void OnFirstFrame() override;
    void OnFrame() override;

    // What the two keys do.
    static void WipeStore(Store& store);
    static void UnlockStages(Store& store);

private:
    void PointJavaHome();

    std::filesystem::path settingsFile = std::filesystem::path(KITLINE_CONTENT_DIR) / "settings" / "developer.json";
};

}  // namespace kl
