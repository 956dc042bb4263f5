/*
 * Passes calls between the stage-select screen and the services, with a harmless answer on each
 * side when the other is absent.
 */
#include "game/services/StageSelectServicesLink.h"

#include "engine/content/Fields.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/screens/StageSelectUI.h"
#include "game/services/AnalyticsManager.h"

namespace kl {

void StageSelectServicesLink::Describe(content::Fields<StageSelectServicesLink>& f) {
    f.Ref("stageSelectUI", &StageSelectServicesLink::stageSelectUI);
}

// A missing screen is only logged and the link stays enabled: its event getters then return the
// link's own events, which nothing here raises.
void StageSelectServicesLink::OnCreate() {
    if (stageSelectUI == nullptr)
        log::Error("StageSelectServicesLink on node {} names no stage-select screen: no stage events reach the services",
                   GetNode().Label());
}

std::string StageSelectServicesLink::DemoNews() const {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    // No analytics manager gives an empty string, not an error.
    return analytics != nullptr ? analytics->DemoNews() : std::string();
}

// Returns a reference to the event itself, so a listener added through the link is added on the
// screen.
Event<int>& StageSelectServicesLink::EnterStageCallback() {
    return stageSelectUI != nullptr ? stageSelectUI->EnterStageCallback : noEnterStage_;
}

Event<int, float, int>& StageSelectServicesLink::CompleteStageSuccessCallback() {
    return stageSelectUI != nullptr ? stageSelectUI->CompleteStageSuccessCallback : noCompleteStage_;
}

}  // namespace kl
