#pragma once
// Stands in for the stage loader on a test screen: raises the two loading events on demand.
#include "engine/scene/Component.h"
#include "game/screens/StageLoadEvents.h"

namespace kl {

class StageLoadProbe : public Component, public StageLoadEvents {
public:
    void StartLoading() { OnStageStartLoading.Raise(); }
    void EndLoading() { OnStageEndLoading.Raise(); }
};

}  // namespace kl
