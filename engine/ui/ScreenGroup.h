#pragma once
// A group of user interface parts that fade and switch off together. Its alpha multiplies
// the alpha of every image below it (nested groups multiply); while it is not interactable
// the buttons below it ignore clicks; while it does not block input the pointer passes
// through the buttons below it to whatever lies under them. Fades reach it as a Tinted
// whose colour is (1, 1, 1, alpha).
#include "engine/scene/Component.h"
#include "engine/scene/Tinted.h"

#include <algorithm>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Node;

class ScreenGroup : public Component, public Tinted {
public:
    static void Describe(content::Fields<ScreenGroup>& f);

    // In [0, 1], whatever the content file says.
    float Alpha() const { return std::clamp(alpha, 0.0f, 1.0f); }
    void SetAlpha(float a);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    bool BlocksInput() const { return blocksInput; }
    void SetBlocksInput(bool on) { blocksInput = on; }

    Color GetColor() const override { return {1, 1, 1, Alpha()}; }
    void SetColor(Color color) override { SetAlpha(color.a); }

    // Over every enabled group on `node` and its ancestors: the product of their alphas,
    // and whether all are interactable, and whether all block input.
    static float AlphaAbove(const Node& node);
    static bool InteractableAbove(const Node& node);
    static bool BlocksInputAbove(const Node& node);

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
};

}  // namespace kl
