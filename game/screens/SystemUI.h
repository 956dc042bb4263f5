#pragma once
// The scene's one yes/no dialog: a screen with a panel that is shown while a question is
// up. OpenDialogYesNoButton opens the screen, shows the panel, keeps the two reactions and
// shows the question; a press on yes or no closes the screen, runs that reaction and hides
// the panel, unless the reaction asked a new question, which then stays up. The reactions
// stay until the next question replaces them.
#include "game/screens/CustomUI.h"

#include <functional>
#include <string>

namespace kl {

class Button;
class Label;
class Node;

class SystemUI : public CustomUI {
public:
    static void Describe(content::Fields<SystemUI>& f);

    // The dialog, from its creation step on; never cleared.
    static SystemUI* Instance() { return instance_; }

    void OpenDialogYesNoButton(std::string title, std::function<void()> onClickYes, std::function<void()> onClickNo);
    // Bound in the content to the yes and no buttons.
    void OnClickDialogYesNoButtonYes();
    void OnClickDialogYesNoButtonNo();

protected:
    void OnCreate() override;

private:
    void Answer(const std::function<void()>& reaction);

    inline static SystemUI* instance_ = nullptr;

    Node* dialog2YesNoButtonObj = nullptr;
    Button* dialog2YesNoButtonYes = nullptr;
    Button* dialog2YesNoButtonNo = nullptr;
    Label* dialog2YesNoTitle = nullptr;
    std::function<void()> onClickDialog2ButtonYesCallback;
    std::function<void()> onClickDialog2ButtonNoCallback;
    // Counts the questions asked, so an answer can tell whether its reaction asked another.
    unsigned questionsAsked_ = 0;
};

}  // namespace kl
