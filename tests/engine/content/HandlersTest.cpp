/*
 * Checks that an event field in content JSON can be tied to a component's method by a target id
 * and a handler name. The fixture registers the components and handler names, its Load splices a
 * link into a one-node file and instantiates it, and the tests raise the button's events and read
 * what Menu counted. A link that cannot be resolved is caught while parsing instead: the button is
 * left out and the error text is compared word for word.
 */
#include "engine/content/Handlers.h"
#include "engine/content/Loader.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/content/TestComponents.h"

#include <gtest/gtest.h>

namespace kl::testing_content {
namespace {

// A stand-in for a UI button: its click event's handlers are named in the file.
class FakeButton : public Component {
public:
    // Gives the events the names that files use for them. Their types matter too: onClick binds
    // handlers without arguments, onValue those taking an int.
    static void Describe(content::Fields<FakeButton>& f) {
        f.Handler("onClick", &FakeButton::onClick);
        f.Handler("onValue", &FakeButton::onValue);
    }
    Event<> onClick;
    Event<int> onValue;
};

class Menu : public Component {
public:
    void OnClickStart() {
        ++starts;
        ++startsOnAnyMenu;
    }
    void OnClickBack() { ++backs; }
    void OnPick(int value) { picked = value; }
    int starts = 0;
    int backs = 0;
    int picked = 0;
    // Counted outside the component, so calls still show once it is gone.
    static inline int startsOnAnyMenu = 0;
};

class HandlersTest : public testing::Test {
protected:
    HandlersTest() {
        RegisterTestComponents(registry);
        registry.Add<FakeButton>("FakeButton");
        registry.Add<Menu>("Menu");
        // Handlers are added through static calls, not to this fixture's registry, so the same
        // names are added again for each test in the process.
        content::Handlers::Add<Menu>("Menu.OnClickStart", &Menu::OnClickStart);
        content::Handlers::Add<Menu>("Menu.OnClickBack", &Menu::OnClickBack);
        content::Handlers::Add<Menu>("Menu.OnPick", &Menu::OnPick);
    }
    // `onClick` is raw JSON: one link object, an array of them, or a deliberately wrong value. The
    // Target with id "t" is there so that a link can name a component of the wrong type. Returns
    // null when parsing gives no template.
    Node* Load(const std::string& onClick) {
        auto tmpl = loader.Parse(R"({"nodes": [{"id": "menu", "name": "Menu", "components": [
            {"type": "Menu"}, {"type": "Target", "id": "t"},
            {"type": "FakeButton", "fields": {"onClick": )" + onClick + R"(}}]}]})",
                                 "menu.json");
        if (!tmpl) return nullptr;
        return &runtime.GetScene().Instantiate(*tmpl, nullptr);
    }

    // Declared before `loader`, which is constructed from it.
    content::Registry registry;
    content::Loader loader{registry};
    Runtime runtime;
    log::Capture capture;
};

TEST_F(HandlersTest, AButtonsHandlersAreBoundToTheNamedComponent) {
    // One event takes a whole array of links, and a single Raise calls both. "#menu" is the node's
    // id; the handler's own type picks the Menu component on that node.
    Node* node = Load(R"([{"target": "#menu", "handler": "Menu.OnClickStart"},
                          {"target": "#menu", "handler": "Menu.OnClickBack"}])");
    ASSERT_NE(node, nullptr);
    node->Get<FakeButton>()->onClick.Raise();
    EXPECT_EQ(node->Get<Menu>()->starts, 1);
    EXPECT_EQ(node->Get<Menu>()->backs, 1);
}

TEST_F(HandlersTest, HandlersWithArgumentsMatchBySignature) {
    // Written out in full because Load can fill in only onClick. The link is a single object here,
    // not an array.
    auto tmpl = loader.Parse(R"({"nodes": [{"id": "m", "name": "M", "components": [{"type": "Menu"},
        {"type": "FakeButton", "fields": {"onValue": {"target": "#m", "handler": "Menu.OnPick"}}}]}]})",
                             "pick.json");
    ASSERT_NE(tmpl, nullptr);
    Node& node = runtime.GetScene().Instantiate(*tmpl, nullptr);
    node.Get<FakeButton>()->onValue.Raise(4);
    EXPECT_EQ(node.Get<Menu>()->picked, 4);
}

TEST_F(HandlersTest, AHandlerWhoseComponentIsGoneDoesNothing) {
    Node* node = Load(R"({"target": "#menu", "handler": "Menu.OnClickStart"})");
    ASSERT_NE(node, nullptr);
    // The counter is static and carries over between tests, so the checks compare with its present
    // value and not with zero.
    int calls = Menu::startsOnAnyMenu;
    node->Get<FakeButton>()->onClick.Raise();
    // Proves that the link works first; otherwise the unchanged count at the end could just mean
    // that it was never bound.
    ASSERT_EQ(Menu::startsOnAnyMenu, calls + 1);
    runtime.GetScene().Destroy(*node->Get<Menu>());
    // Completes the destruction of the Menu. The node and its button stay, so the event can still
    // be raised.
    runtime.StepFrame();
    node->Get<FakeButton>()->onClick.Raise();
    EXPECT_EQ(Menu::startsOnAnyMenu, calls + 1);
}

// `onClick` is the JSON given to Load, and `error` is the middle of the expected message, between
// the component's name and the closing words.
struct BadLink {
    const char* onClick;
    const char* error;
};

class BadLinkTest : public HandlersTest, public testing::WithParamInterface<BadLink> {};

TEST_P(BadLinkTest, LeavesOutTheButton) {
    Node* node = Load(GetParam().onClick);
    // The node itself must survive; the bad link costs it just the button.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Get<FakeButton>(), nullptr);
    std::string expected = std::string("menu.json: node \"Menu\" (#menu), component FakeButton, ") +
                           GetParam().error + "; the component is left out";
    EXPECT_TRUE(capture.Has(log::Level::Error, expected)) << capture.Lines().at(0).text;
}

// "Menu.OnPick" is registered but takes an int, so for onClick it is reported as if the name did
// not exist: name and signature have to match together. The last case gives a bare handler name
// where a link object is needed.
INSTANTIATE_TEST_SUITE_P(
    Links, BadLinkTest,
    testing::Values(
        BadLink{R"({"target": "#menu", "handler": "Menu.OnClickNothing"})",
                R"(field "onClick": no handler named "Menu.OnClickNothing")"},
        BadLink{R"({"target": "#t", "handler": "Menu.OnClickStart"})",
                R"(field "onClick": "#t" names component Target, which this field cannot take)"},
        BadLink{R"({"target": "#nobody", "handler": "Menu.OnClickStart"})",
                R"(field "onClick": dangling reference "#nobody": no node or component has that id)"},
        BadLink{R"({"target": "#menu", "handler": "Menu.OnPick"})", R"(field "onClick": no handler named "Menu.OnPick")"},
        BadLink{R"({"handler": "Menu.OnClickStart"})", R"(field "onClick": names no target for handler "Menu.OnClickStart")"},
        BadLink{R"("Menu.OnClickStart")",
                R"(field "onClick": expects {"target": "#id", "handler": "Name"}, got "Menu.OnClickStart")"}));

}  // namespace
}  // namespace kl::testing_content
