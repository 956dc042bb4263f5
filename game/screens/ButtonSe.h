#pragma once
// Plays its click sound on every pointer click its node receives, through the audio
// service's sound-effect source. It does not ask whether the button on its node is
// interactable, so a locked button still sounds.
#include "engine/scene/Component.h"

#include <memory>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class AudioClip;
class Button;

class ButtonSe : public Component {
public:
    static void Describe(content::Fields<ButtonSe>& f);

    // The button on this node, looked up until one is found and kept from then on.
    Button* Selectable();

    void OnPointerClick() override;

    std::shared_ptr<AudioClip> clicked;

private:
    Button* selectable = nullptr;
};

}  // namespace kl
