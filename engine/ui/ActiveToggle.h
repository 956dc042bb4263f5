#pragma once
// Shows and hides a panel by switching its node's active state: content binds buttons to
// Show, Hide and Toggle (a settings panel's open and close buttons). A hidden panel is
// inactive, so nothing on it draws, takes the pointer or runs its per-frame work.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Node;

class ActiveToggle : public Component {
public:
    static void Describe(content::Fields<ActiveToggle>& f);

    // Raised with the panel's new state after each change this component makes.
    Event<bool> OnToggled;

    Node* Panel() const { return panel; }
    void SetPanel(Node* node) { panel = node; }
    bool IsShown() const;
    void Show() { Set(true); }
    void Hide() { Set(false); }
    void Toggle() { Set(!IsShown()); }
    void Set(bool shown);

private:
    Node* panel = nullptr;
};

}  // namespace kl
