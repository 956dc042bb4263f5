#pragma once
// A plate that travels from its start point to its end point and back, forever. A stage
// reset sends it back to where its loop began.
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/stage/IResetableObj.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class MovingPlate : public Component, public IResetableObj {
public:
    static void Describe(content::Fields<MovingPlate>& f);

    // Restarts the loop from its beginning; before the first frame there is none yet.
    void ResetState() override;
    const Tween& MovingSequence() const { return movingSequence; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    Node* startPoint = nullptr;
    Node* endPoint = nullptr;
    float moveDuration = 1;
    Tween movingSequence;
    Ease easeType = Ease::Linear;
    // Swaps the two points on the first frame, for good: the plate begins at `endPoint`.
    bool reverse = false;
    bool pathSet_ = false;
};

}  // namespace kl
