#pragma once
// The two stage events of the stage-select screen that analytics and the advertising
// adapter listen to: a stage is about to be loaded, and a run has been cleared.
#include "engine/scene/Event.h"

#include <memory>

namespace kl {

class StageSelectUI;

class StageEventSource {
public:
    virtual ~StageEventSource() = default;

    // The stage number, before every stage load.
    virtual Event<int>& EnterStageCallback() = 0;
    // The stage number, the run's time in seconds and the stars kept, at every cleared run.
    virtual Event<int, float, int>& CompleteStageSuccessCallback() = 0;
};

// The stage-select screen's own two events, as a source.
std::unique_ptr<StageEventSource> StageEventsOf(StageSelectUI& stageSelectUI);

}  // namespace kl
