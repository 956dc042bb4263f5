#pragma once
// The dialog in which the player sets the display name. Each open shows the current name
// as the field's placeholder; the field keeps what was typed last. Confirming takes the
// typed name, or the current one when the field is empty, stores it under "PlayerName",
// hands it to the backend session and closes the dialog.
//
// The field follows the backend's display-name rules as the player types (no more
// characters than a name may have, none it refuses), and a name that still breaks them
// (too short, a space at either end) is not taken: the dialog stays open, shows why on
// `problemLabel` when the content gives one, and logs it.
#include "game/screens/CustomUI.h"

namespace kl {

class InputField;
class Label;

class RenameUI : public CustomUI {
public:
    static void Describe(content::Fields<RenameUI>& f);

    void Open() override;
    // Bound in the content to the confirm button.
    void OnClickUpdateDisplayName();

protected:
    void OnCreate() override;

private:
    void ShowProblem(const std::string& problem);

    InputField* inputField = nullptr;
    Label* placeHolder = nullptr;
    Label* problemLabel = nullptr;  // optional
};

}  // namespace kl
