#pragma once
// The stage-select screen's two stage events, raised by the tests.
#include "game/services/StageEventSource.h"

namespace kl {

class FakeStageSelect final : public StageEventSource {
public:
    Event<int>& EnterStageCallback() override { return enter; }
    Event<int, float, int>& CompleteStageSuccessCallback() override { return complete; }
    Event<int> enter;
    Event<int, float, int> complete;
};

}  // namespace kl
