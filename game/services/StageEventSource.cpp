/*
 * Adapts the stage-select screen to StageEventSource by forwarding references to its own events,
 * so listeners subscribe directly on the screen.
 */
#include "game/services/StageEventSource.h"

#include "game/screens/StageSelectUI.h"

namespace kl {

namespace {

// Holds the screen by reference without owning it, so the screen must outlive this source.
class StageSelectEvents final : public StageEventSource {
public:
    explicit StageSelectEvents(StageSelectUI& screen) : screen_(screen) {}
    Event<int>& EnterStageCallback() override { return screen_.EnterStageCallback; }
    Event<int, float, int>& CompleteStageSuccessCallback() override { return screen_.CompleteStageSuccessCallback; }

private:
    StageSelectUI& screen_;
};

}  // namespace

std::unique_ptr<StageEventSource> StageEventsOf(StageSelectUI& stageSelectUI) {
    return std::make_unique<StageSelectEvents>(stageSelectUI);
}

}  // namespace kl
