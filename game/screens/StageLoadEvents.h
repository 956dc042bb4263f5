#pragma once
// The two events of the stage loader that the loading overlay follows: raised when a stage
// begins to load and when it has loaded. The stage-select screen publishes them.
#include "engine/scene/Event.h"

namespace kl {

class StageLoadEvents {
public:
    virtual ~StageLoadEvents() = default;

    Event<> OnStageStartLoading;
    Event<> OnStageEndLoading;
};

}  // namespace kl
