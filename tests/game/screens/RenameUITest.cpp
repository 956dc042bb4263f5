// The rename dialog on the test screen, typed into through real mouse, text and key events.
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenGroup.h"
#include "game/screens/RenameUI.h"
#include "tests/game/screens/ScreensFixture.h"

#include <string>
#include <vector>

namespace kl {
namespace {

using namespace test_input;

// Drives the rename dialog from opening to confirmation and checks what the field, the store, the
// login and the recording client each hold afterwards. The constructor ties the login's name event
// to the "playerName" label, so a confirmed name can be followed from the field to the screen.
// Input is queued as events and takes effect when a frame is stepped, which the typing helpers do
// themselves. A test that pushes events directly must step the frame before it checks.
class RenameUITest : public ScreensFixture {
protected:
    RenameUITest() {
        BackendLogin::Instance()->OnPlayerDisplayNameUpdated.Add([this](const std::string& name) {
            NodeNamed("playerName").Get<Label>()->SetText(name);
        });
    }
    RenameUI& Dialog() { return Find<RenameUI>(); }
    InputField& Field() { return *NodeNamed("renameFieldNode").Get<InputField>(); }
    std::string Placeholder() { return NodeNamed("renamePlaceholderNode").Get<Label>()->Text(); }
    std::string Shown() { return NodeNamed("renameTextNode").Get<Label>()->Text(); }
    std::string Problem() { return NodeNamed("renameProblemNode").Get<Label>()->Text(); }
    bool IsOpen() { return Dialog().Group()->Alpha() == 1; }
    std::vector<std::string> NamesSent() {
        std::vector<std::string> names;
        for (auto& call : client.names) names.push_back(call.request.displayName);
        return names;
    }
    void OpenByButton() { Click(kRenameButton); }
    void Type(const std::string& text) {
        PushText(text);
        runtime.StepFrame();
    }
    // Queues all the taps and steps once, so several deletions are handled within a single frame.
    void Backspace(int times) {
        for (int i = 0; i < times; ++i) PushKeyTap(SDL_SCANCODE_BACKSPACE);
        runtime.StepFrame();
    }

    static constexpr Vec2 kRenameButton{130, -250};
};

TEST_F(RenameUITest, OpeningShowsTheCurrentNameAsThePlaceholder) {
    EXPECT_FALSE(IsOpen());
    OpenByButton();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Placeholder(), "Player4711");
    EXPECT_TRUE(NodeNamed("renamePlaceholderNode").ActiveSelf());
}

TEST_F(RenameUITest, ATypedNameInSeveralScriptsIsEditedByWholeCharactersAndConfirmed) {
    OpenByButton();
    Click(kRenameField);
    ASSERT_TRUE(Field().IsFocused());
    Type("Zoë ");
    Type("Ωμέγα");
    Type("猫");
    EXPECT_EQ(Shown(), "Zoë Ωμέγα猫");
    EXPECT_FALSE(NodeNamed("renamePlaceholderNode").ActiveSelf());
    // Deleting by bytes would fail here: the cat takes three bytes in UTF-8, so two bytes less
    // would leave a broken character.
    Backspace(2);  // the cat, then the alpha with its accent: one character each
    EXPECT_EQ(Field().Text(), "Zoë Ωμέγ");
    Type("a");

    Click(kRenameConfirm);
    EXPECT_FALSE(Field().IsFocused());
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(store.GetString("PlayerName", ""), "Zoë Ωμέγa");
    EXPECT_EQ(BackendLogin::Instance()->PlayerDisplayName(), "Zoë Ωμέγa");
    EXPECT_EQ(NodeNamed("playerName").Get<Label>()->Text(), "Zoë Ωμέγa");  // before any answer
    EXPECT_EQ(NamesSent(), (std::vector<std::string>{"Zoë Ωμέγa"}));

    // Opened again, the field still holds what was typed last.
    OpenByButton();
    EXPECT_EQ(Field().Text(), "Zoë Ωμέγa");
    EXPECT_EQ(Placeholder(), "Zoë Ωμέγa");
}

TEST_F(RenameUITest, ConfirmingAnEmptyFieldKeepsTheCurrentNameAndSendsItAgain) {
    OpenByButton();
    // Drops the requests recorded so far, so that the list below holds just what the confirmation
    // sends.
    client.names.clear();
    Click(kRenameConfirm);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(store.GetString("PlayerName", ""), "Player4711");
    EXPECT_EQ(NamesSent(), (std::vector<std::string>{"Player4711"}));
}

TEST_F(RenameUITest, TheFieldTakesOnlyWhatTheBackendAllowsAndANameTooShortIsNotTaken) {
    OpenByButton();
    Click(kRenameField);
    client.names.clear();
    Type("a<b\u200Bc");  // '<' and the zero-width space are never part of a name
    EXPECT_EQ(Field().Text(), "abc");
    // Text that is too long is cut, not refused whole: three characters are in the field, so 22 of
    // these 30 still fit.
    Type(std::string(30, 'x'));
    EXPECT_EQ(Field().Text(), "abc" + std::string(22, 'x'));  // 25 characters at most

    Backspace(24);
    EXPECT_EQ(Field().Text(), "a");
    Click(kRenameConfirm);
    // Unlike an empty field, which stands for the current name, a one-letter name keeps the dialog
    // open with a message, and nothing is stored or sent.
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(Problem().empty());
    EXPECT_TRUE(NamesSent().empty());
    EXPECT_EQ(store.GetString("PlayerName", ""), "Player4711");
    EXPECT_TRUE(capture.HasContaining(log::Level::Info, "\"a\" is not taken as a display name"));
}

TEST_F(RenameUITest, WhileTheFieldHasTheKeyboardTheGameHearsNoKeys) {
    OpenByButton();
    Click(kRenameField);
    PushKey(SDL_SCANCODE_RIGHT, true);
    PushKey(SDL_SCANCODE_TAB, true);
    runtime.StepFrame();
    EXPECT_EQ(runtime.GetInput().GetAxisRaw("Horizontal"), 0);
    EXPECT_FALSE(runtime.GetInput().GetKeyDown(Key::Tab));
    // A press outside the field gives the keyboard back.
    Click({0, 300});
    EXPECT_FALSE(Field().IsFocused());
    // Tab is still down from the first press, so it is released before it can count as newly
    // pressed.
    PushKey(SDL_SCANCODE_TAB, false);
    PushKey(SDL_SCANCODE_TAB, true);
    runtime.StepFrame();
    EXPECT_TRUE(runtime.GetInput().GetKeyDown(Key::Tab));
}

TEST_F(RenameUITest, AnInputMethodsCompositionShowsAtTheCaretUntilItIsCommitted) {
    OpenByButton();
    Click(kRenameField);
    Type("Ken");
    // Moves the caret to the front, so the composition has to appear before "Ken" and not at the
    // end.
    PushKeyTap(SDL_SCANCODE_HOME);
    PushComposition("ねこ", 2);
    runtime.StepFrame();
    EXPECT_EQ(Shown(), "ねこKen");
    // The composition is part of the shown label but not of the field's text, so code that reads
    // the name must use Text().
    EXPECT_EQ(Field().Text(), "Ken");
    // The empty composition ends the preview before the committed text arrives in the same frame.
    PushComposition("", 0);
    PushText("猫");
    runtime.StepFrame();
    EXPECT_EQ(Field().Text(), "猫Ken");
    // The caret counts characters: one for the cat, although it is three bytes long.
    EXPECT_EQ(Field().Caret(), 1);
}

}  // namespace
}  // namespace kl
