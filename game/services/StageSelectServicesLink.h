#pragma once
// The stage-select screen and the hosted services, joined both ways: the screen reads the
// demo notice's news from AnalyticsManager through it (game/screens/StageSelectServices.h),
// and analytics and the advertising adapter hear the screen's two stage events through it
// (StageEventSource.h). The screens sit below the services, so the link lives here.
#include "engine/scene/Component.h"
#include "game/screens/StageSelectServices.h"
#include "game/services/StageEventSource.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class StageSelectUI;

class StageSelectServicesLink : public Component, public StageSelectServices, public StageEventSource {
public:
    static void Describe(content::Fields<StageSelectServicesLink>& f);

    std::string DemoNews() const override;
    // The screen's events themselves; the link must name a screen.
    Event<int>& EnterStageCallback() override;
    Event<int, float, int>& CompleteStageSuccessCallback() override;

protected:
    void OnCreate() override;

private:
    StageSelectUI* stageSelectUI = nullptr;  // required
    // Stands in for the screen's events while none is named, so listeners never dangle.
    Event<int> noEnterStage_;
    Event<int, float, int> noCompleteStage_;
};

}  // namespace kl
