/*
 * Plays one stage without the game's own screens: Start builds it from its template and subscribes
 * to its outcome, each Frame call feeds in axes and advances the runtime by one fixed step, and
 * Summary reports the result. The completion event arrives through OnComplete, which stamps it
 * with the frame counter and the game clock. Start must have succeeded before Controller is used,
 * while Ended and ManPosition also answer without a controller.
 */
#include "game/stagerun/StageRun.h"

#include "engine/content/Loader.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/stage/StageComponents.h"
#include "game/stage/StageController.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kl {

namespace {

// A path under content/ as given, or any file on disk; sprites are found under content/
// either way.
std::optional<std::string> ReadStageFile(const std::string& stageFile, const std::filesystem::path& root) {
    // The content folder wins over the path as given. An absolute path replaces the root when
    // joined to it, so both candidates are then the same file.
    for (const auto& candidate : {root / stageFile, std::filesystem::path(stageFile)}) {
        // A folder opens as a stream that reads nothing, which would pass for broken JSON.
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        std::ifstream in(candidate);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

// Four decimals: enough to tell runs apart, and the same digits every time.
double Rounded(double value) { return std::round(value * 10000.0) / 10000.0; }

}  // namespace

void RegisterStageContent(Runtime& runtime) { RegisterStageComponents(runtime.Components()); }

StageRun::StageRun(Runtime& runtime) : runtime_(runtime) {}

bool StageRun::Start(const std::string& stageFile) {
    content::Loader loader(runtime_.Components(), &runtime_.GetAssets(), runtime_.GetAssets().Root());
    auto text = ReadStageFile(stageFile, loader.Root());
    if (!text) {
        log::Error("Stage {} cannot be read", stageFile);
        return false;
    }
    auto stage = loader.Parse(*text, stageFile);
    if (!stage) return false;
    Node& root = runtime_.GetScene().Instantiate(*stage, nullptr);
    controller_ = root.Get<StageController>();
    if (controller_ == nullptr) {
        log::Error("Stage {} has no StageController on its root node", stageFile);
        return false;
    }
    AddCamera();
    controller_->Init();
    // Subscribed before StartStage so that no outcome after the start is missed. The handler holds
    // this object's address, so the run must stay in place for as long as the stage can raise the
    // event.
    controller_->OnCompleteCallback.Add([this](bool success) { OnComplete(success); });
    controller_->StartStage();
    return true;
}

// The game's world camera: half a height of 5 units, centred over the stage's play area.
void StageRun::AddCamera() {
    Node& node = runtime_.GetScene().CreateNode("Camera");
    // With a half height of 5 around y 9.5, the view covers y from 4.5 to 14.5.
    node.SetPosition({0, 9.5f, -10});
    auto& camera = node.Add<Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackground(true, {0.55f, 0.75f, 0.9f, 1});
}

void StageRun::OnComplete(bool success) {
    // The first outcome stands. Resetting the stage clears the controller's ended flag, so a
    // second completion can arrive and must not overwrite the record.
    if (outcome_.kind != "none") return;
    outcome_.kind = success ? "goal" : "death";
    outcome_.frame = frames_;
    outcome_.time = runtime_.GetClock().Time();
}

void StageRun::Frame(Vec2 axes) {
    Input& input = runtime_.GetInput();
    // The axes go in before the step so that this very frame plays with them.
    input.InjectAxis("Horizontal", axes.x);
    input.InjectAxis("Vertical", axes.y);
    runtime_.StepFrame(kFrameSeconds);
    // Counted after the step, so an outcome raised during the first call to Frame is stamped with
    // frame 0.
    ++frames_;
}

Vec2 StageRun::Axes() const {
    // Read back from the input rather than remembered from Frame, so keys held on the keyboard are
    // included.
    Input& input = runtime_.GetInput();
    return {input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")};
}

bool StageRun::Ended() const { return controller_ != nullptr && controller_->Ended(); }

Vec2 StageRun::ManPosition() const { return controller_ != nullptr ? controller_->GetManPosition() : Vec2{}; }

std::string StageRun::Summary(const std::string& stageName) const {
    // The ordered variant keeps the keys in the order they are added; the plain json type would
    // sort them by name.
    nlohmann::ordered_json line;
    line["stage"] = stageName;
    line["outcome"] = outcome_.kind;
    // A frame of -1 means no outcome yet, and a default-built value prints as null. An unfinished
    // run thus shows null for both frame and time rather than -1 and 0.
    line["frame"] = outcome_.frame >= 0 ? nlohmann::ordered_json(outcome_.frame) : nlohmann::ordered_json();
    line["time"] = outcome_.frame >= 0 ? nlohmann::ordered_json(Rounded(outcome_.time)) : nlohmann::ordered_json();
    // This is where the man is when the summary is made, not where he was at the outcome.
    Vec2 man = ManPosition();
    line["man"] = {Rounded(man.x), Rounded(man.y)};
    return line.dump();
}

}  // namespace kl
