/*
 * Shows, hides and fades a decorative backdrop, and can put its rope back into a recorded pose.
 * OnFirstFrame records the pose in three vectors that share one index, and ResetRopePosition reads
 * them back, so a reset before the first frame only pins the hook. The fades run as the scene's
 * tweens on the group and the sprites, and OnDestroyed ends them there.
 */
#include "game/screens/TitleBackgroundController.h"

#include "engine/effects/EffectPlayer.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenGroup.h"
#include "game/core/ColorUtils.h"

namespace kl {

void TitleBackgroundController::OnCreate() {
    if (canvasGroup != nullptr) canvasGroup->SetAlpha(0);
    // Clear white, so the sprites show their own colours once faded in.
    for (SpriteRenderer* sprite : GetNode().FindAllInChildren<SpriteRenderer>()) sprite->SetColor(ColorUtils::ClearWhite);
}

void TitleBackgroundController::OnFirstFrame() {
    rigidbodies.clear();
    positions.clear();
    rotations.clear();
    if (ropeTransform == nullptr) return;
    for (Body* body : ropeTransform->FindAllInChildren<Body>()) {
        // The three vectors grow together: index i is one body, its position and its rotation in
        // all of them.
        rigidbodies.emplace_back(body);
        positions.push_back(body->GetNode().Position());
        rotations.push_back(body->GetNode().Rotation());
    }
}

void TitleBackgroundController::OnDestroyed() {
    Tweens& tweens = GetScene().GetServices().tweens;
    if (canvasGroup != nullptr) tweens.KillAll(*canvasGroup);
    for (SpriteRenderer* sprite : GetNode().FindAllInChildren<SpriteRenderer>()) tweens.KillAll(*sprite);
}

void TitleBackgroundController::PinHook() {
    if (ropeHookTransform == nullptr || ropeFollowTransform == nullptr) return;
    ropeHookTransform->SetPosition(ropeFollowTransform->Position());
}

void TitleBackgroundController::Play() {
    if (isPlaying) return;
    // The node is made active before the effects under it are looked up and started.
    GetNode().SetActive(true);
    isPlaying = true;
    for (EffectPlayer* effect : GetNode().FindAllInChildren<EffectPlayer>()) {
        // Stopping first makes an effect that is still running start over; the play task is not
        // awaited.
        effect->Stop();
        effect->Play().Forget();
    }
}

void TitleBackgroundController::Stop() {
    isPlaying = false;
    GetNode().SetActive(false);
}

void TitleBackgroundController::FadeIn() {
    Tweens& tweens = GetScene().GetServices().tweens;
    if (canvasGroup != nullptr) tweens.Fade(*canvasGroup, 1, kFadeSeconds).From(0);
    for (SpriteRenderer* sprite : GetNode().FindAllInChildren<SpriteRenderer>())
        tweens.Fade(*sprite, 1, kFadeSeconds).From(0);
}

void TitleBackgroundController::ResetRopePosition() {
    PinHook();
    for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
        Body* body = rigidbodies[i].Get();
        // A body that is gone keeps its slot, so the later indices still match their positions and
        // rotations.
        if (body == nullptr) continue;
        body->GetNode().SetPosition(positions[i]);
        body->GetNode().SetRotation(rotations[i]);
        body->SetLinearVelocity({0, 0});
    }
}

}  // namespace kl
