/*
 * Runs two developer shortcuts against the device store and sets one environment variable at
 * start. The first frame reads the developer settings and, if they name a directory, replaces
 * JAVA_HOME for this process and those it starts later. After that, each frame polls two keys and
 * hands the store to a static helper. The helpers take the store as a parameter, so they also work
 * without a component.
 */
#include "game/core/CustomTestController.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/content/JsonFile.h"

#include <openssl/evp.h>

#include <fmt/format.h>

#include <cstdlib>
#include <optional>

namespace kl {
namespace {

constexpr int kUnlockedStages = 40;
constexpr int kUnlockedStars = 3;

// The build machine's JDK directory from the developer settings; none, after a log line
// naming the file, when the file or the key is bad.
std::optional<std::string> ReadJavaHomeSetting(const std::filesystem::path& file) {
    auto json = content::ReadJsonObject(file, "Developer settings");
    if (!json) return std::nullopt;
    // The order of the tests matters: the type is checked before get<std::string>(), which throws
    // on a value that is not a string. A missing key, a number and "" all end in the same error
    // line.
    auto it = json->find("javaHome");
    if (it == json->end() || !it->is_string() || it->get<std::string>().empty()) {
        log::Error("Developer settings {}: \"javaHome\" must name a directory", file.string());
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::string JavaHome() {
    const char* value = std::getenv("JAVA_HOME");
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

}  // namespace

std::string CustomTestController::Md5Sum(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    // Two digits per byte, zero-padded, so a byte of 10 becomes "0a" and the 16 bytes of an MD5
    // digest give 32 digits.
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

void CustomTestController::OnFirstFrame() { PointJavaHome(); }

void CustomTestController::PointJavaHome() {
    log::Info("{}", JavaHome());
    // The final 1 lets setenv replace a value already present. Without a usable setting the
    // variable keeps its old value, and both log lines show the same path.
    if (auto javaHome = ReadJavaHomeSetting(settingsFile)) setenv("JAVA_HOME", javaHome->c_str(), 1);
    log::Info("new java home : {}", JavaHome());
}

void CustomTestController::OnFrame() {
    const Input& input = GetScene().GetServices().input;
    Store& store = GetScene().GetServices().store;
    // Both in one frame: the wipe first, so the unlock survives it.
    if (input.GetKeyDown(Key::Keypad1)) WipeStore(store);
    if (input.GetKeyDown(Key::Keypad2)) UnlockStages(store);
}

void CustomTestController::WipeStore(Store& store) {
    // This takes the "PlayerName" entry too, so BackendLogin draws a new numbered name at its next
    // creation unless a name has been stored again by then.
    store.DeleteAll();
    store.Save();
}

void CustomTestController::UnlockStages(Store& store) {
    store.SetInt("HIGHEST_COMPLETED_STAGE", kUnlockedStages);
    // Stages count from 1, so the keys run from StageStar_1 to StageStar_40; one save after the
    // loop covers them all.
    for (int stage = 1; stage <= kUnlockedStages; ++stage)
        store.SetInt(fmt::format("StageStar_{}", stage), kUnlockedStars);
    store.Save();
    log::Info("SetInt(HIGHEST_COMPLETED_STAGE {})", kUnlockedStages);
}

}  // namespace kl
