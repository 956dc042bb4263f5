/*
 * Applies the backend's display-name rules twice: to each character as it is typed, and to the
 * whole name before it is stored and sent.
 */
#include "game/screens/RenameUI.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"
#include "game/online/BackendLogin.h"
#include "sdk/backend/DisplayNameRules.h"

#include <string>

namespace kl {

namespace {

// Whether a character may stand in a display name at all; where it stands (no space at
// either end) and the length in full are checked on confirming.
bool NameMayHold(char32_t c) {
    // The letters on both sides keep the tested character away from the ends. A space is tested as
    // "a a", so it can be typed between words although a name may not begin or end with one.
    std::string between = "a";
    utf8::Append(between, c);
    between += 'a';
    return !DisplayNameProblem(between).has_value();
}

}  // namespace

void RenameUI::OnCreate() {
    if (inputField != nullptr) {
        inputField->SetCharacterLimit(kDisplayNameMaxLength);
        inputField->Validator = NameMayHold;
    }
    CustomUI::OnCreate();
}

void RenameUI::Open() {
    CustomUI::Open();
    ShowProblem("");
    if (placeHolder != nullptr) placeHolder->SetText(BackendLogin::Instance()->PlayerDisplayName());
}

void RenameUI::OnClickUpdateDisplayName() {
    BackendLogin& backend = *BackendLogin::Instance();
    std::string name = inputField != nullptr ? inputField->Text() : std::string();
    if (name.empty()) name = backend.PlayerDisplayName();
    // The current name, taken when the field is empty, goes through this check too. A refusal
    // returns before anything is stored or sent.
    if (auto problem = DisplayNameProblem(name)) {
        log::Info("rename: \"{}\" is not taken as a display name: {}", name, *problem);
        return ShowProblem(*problem);
    }
    GetScene().Service<Store>().SetString("PlayerName", name);
    backend.UpdateDisplayName(name);
    Close();
}

void RenameUI::ShowProblem(const std::string& problem) {
    if (problemLabel != nullptr) problemLabel->SetText(problem);
}

}  // namespace kl
