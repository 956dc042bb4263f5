#include "game/screens/SystemUI.h"

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace kl {

void SystemUI::OnCreate() {
    CustomUI::OnCreate();
    instance_ = this;
}

void SystemUI::OpenDialogYesNoButton(std::string title, std::function<void()> onClickYes,
                                     std::function<void()> onClickNo) {
    ++questionsAsked_;
    Open();
    if (dialog2YesNoButtonObj != nullptr) dialog2YesNoButtonObj->SetActive(true);
    onClickDialog2ButtonYesCallback = std::move(onClickYes);
    onClickDialog2ButtonNoCallback = std::move(onClickNo);
    if (dialog2YesNoTitle != nullptr) dialog2YesNoTitle->SetText(std::move(title));
}

void SystemUI::OnClickDialogYesNoButtonYes() { Answer(onClickDialog2ButtonYesCallback); }

void SystemUI::OnClickDialogYesNoButtonNo() { Answer(onClickDialog2ButtonNoCallback); }

void SystemUI::Answer(const std::function<void()>& reaction) {
    Close();
    unsigned asked = questionsAsked_;
    // A copy runs: the reaction may ask a new question, which replaces the stored one.
    if (std::function<void()> run = reaction) run();
    // A reaction that asked again leaves its question up; hiding the panel then would
    // leave an open, invisible screen over everything.
    if (questionsAsked_ == asked && dialog2YesNoButtonObj != nullptr) dialog2YesNoButtonObj->SetActive(false);
}

}  // namespace kl
