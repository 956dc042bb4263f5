/*
 * Steps a Runtime through frames and checks in which order components get their lifecycle calls.
 * Components append lines to one shared journal, which the tests compare with a full expected
 * list, so a missing, extra or swapped call fails. Creation lines appear as soon as an active node
 * gets a component, while destroy lines appear only at the end of a stepped frame. The length
 * passed to StepFrame decides whether a physics step is part of that frame.
 */
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kl {
namespace {

// Shared by the components and the tests, since the scene builds the components and they hold no
// link to the test. Lines stay until someone clears them, so a test that ignores its setup clears
// the journal again before the part it checks.
std::vector<std::string> journal;

// Writes one line for each lifecycle call. A subclass that overrides a step replaces its line too,
// and has to call Note itself to keep it.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void OnCreate() override { Note("create"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnDestroyed() override { Note("destroy"); }

protected:
    // Tag "r" and step "create" give "r:create". The filters in later tests match on the start and
    // the end of this form.
    void Note(const std::string& what) { journal.push_back(tag_ + ":" + what); }
    std::string tag_;
};

// A base whose creation step calls a virtual member: the subclass's override must run.
class Base : public Component {
public:
    void OnCreate() override { Setup(); }
    // Has a line of its own, so a call that missed the override shows up as "base setup".
    virtual void Setup() { journal.push_back("base setup"); }
};
class Derived : public Base {
public:
    void Setup() override { journal.push_back("derived setup"); }
};

class First : public Recorder {
public:
    First() : Recorder("first-type") {}
    // Puts this type ahead of the plain Recorders in one template, although CodeTemplate adds it
    // last.
    int CreationOrder() const override { return -1; }
};

// Adds a, b and then First, while the expected creation order is first-type, a, b. Instantiate
// must therefore hold the creation steps back until Build has returned: run during Add, "a" would
// come first.
struct CodeTemplate : Template {
    Node& Build(Scene& scene, Node* parent) const override {
        Node& root = scene.CreateNode("root", parent);
        root.Add<Recorder>("a");
        Node& child = scene.CreateNode("child", &root);
        child.Add<Recorder>("b");
        child.Add<First>();
        return root;
    }
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // Must stay declared before scene, which is bound to a part of it; members are initialised in
    // the order of declaration.
    Runtime runtime;
    Scene& scene = runtime.GetScene();
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedFrameOrder) {
    Node& node = scene.CreateNode("n");
    Recorder& r = node.Add<Recorder>("r");
    // Add runs the creation step before it returns, with no frame stepped.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:create"}));
    journal.clear();
    // A frame of exactly one physics step: first frame comes before the physics step.
    runtime.StepFrame(Clock::kPhysicsStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:first", "r:physics", "r:frame", "r:late"}));
    journal.clear();
    runtime.StepFrame(Clock::kPhysicsStep);
    // The first-frame step ran once, in the frame before, and does not come again.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:physics", "r:frame", "r:late"}));
    journal.clear();
    // Only marks the component. It still takes part in the physics, frame and late steps of the
    // coming frame, and its destroy step comes last.
    scene.Destroy(r);
    runtime.StepFrame(Clock::kPhysicsStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:physics", "r:frame", "r:late", "r:destroy"}));
    EXPECT_EQ(node.Get<Recorder>(), nullptr);
}

// The after-frame tick comes right after the per-frame steps, the service pumps right after
// the routines; a component may join the tick and leave it again.
TEST_F(LifecycleTest, AfterFrameTickAndServicePumpsHaveTheirPlaceInTheFrame) {
    struct Listener : Recorder {
        Listener() : Recorder("l") {}
        void OnCreate() override {
            // The callback captures this, so the subscription is kept in the component, where
            // OnLateFrame can end it.
            tick = GetScene().GetServices().afterFrame.Add([this] { Note("after frame"); });
        }
        void OnLateFrame() override {
            Note("late");
            // The tick of this frame has already run by now, so "l:after frame" appears in the
            // first frame and not in the second.
            tick.Reset();
        }
        Tick::Subscription tick;
    };
    struct Waiter : Component {
        void OnFirstFrame() override { StartRoutine(Waits()); }
        Routine Waits() {
            // Started in the first frame, the routine resumes in the second, after the frame steps
            // and before the pump.
            co_await NextFrame();
            journal.push_back("routine");
        }
    };
    scene.CreateNode("n").Add<Listener>();
    scene.CreateNode("w").Add<Waiter>();
    auto pump = runtime.AddServicePump([] { journal.push_back("pump"); });
    journal.clear();
    // A frame this short owes no physics step, so the expected list has no "l:physics".
    runtime.StepFrame(0.001f);
    runtime.StepFrame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"l:first", "l:frame", "l:after frame", "pump", "l:late", "l:frame",
                                                 "routine", "pump", "l:late"}));
}

TEST_F(LifecycleTest, FirstFrameRunsEvenWhenNoPhysicsStepIsOwed) {
    scene.CreateNode("n").Add<Recorder>("r");
    journal.clear();
    runtime.StepFrame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:first", "r:frame", "r:late"}));
}

TEST_F(LifecycleTest, CreationStepCallsTheSubclassOverride) {
    scene.CreateNode("n").Add<Derived>();
    EXPECT_EQ(journal, (std::vector<std::string>{"derived setup"}));
}

TEST_F(LifecycleTest, TemplateCreatesInContentOrderWithFirstTypesAhead) {
    Node& parent = scene.CreateNode("parent");
    scene.CreateNode("existing", &parent);
    Node& root = scene.Instantiate(CodeTemplate{}, &parent);
    // "existing" is child 0, so the new root was appended behind it.
    EXPECT_EQ(&parent.Child(1), &root);
    EXPECT_EQ(journal, (std::vector<std::string>{"first-type:create", "a:create", "b:create"}));
}

TEST_F(LifecycleTest, InactiveNodeIsCreatedWhenActivatedAndSkipsFrames) {
    Node& node = scene.CreateNode("n");
    // Comes before Add on purpose: on an inactive node Add leaves the creation step waiting.
    node.SetActive(false);
    node.Add<Recorder>("r");
    runtime.StepFrame(Clock::kPhysicsStep);
    EXPECT_TRUE(journal.empty());
    // Runs the waiting creation step before it returns; the first-frame step still waits for the
    // next frame.
    node.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:create"}));
    runtime.StepFrame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:first", "r:frame", "r:late"}));
}

TEST_F(LifecycleTest, DestroyedNodeLeavesLookupsAtOnceAndTheTreeAtFrameEnd) {
    Node& root = scene.CreateNode("root");
    Node& child = scene.CreateNode("child", &root);
    Weak<Recorder> weak(child.Add<Recorder>("c"));
    Weak<Node> weakRoot(root);
    scene.Destroy(root);
    // The objects live on until the end of the frame, although searches no longer find them.
    EXPECT_TRUE(weak.IsAlive());
    EXPECT_EQ(scene.FindFirst<Recorder>(), nullptr);
    runtime.StepFrame();
    EXPECT_FALSE(weak.IsAlive());
    EXPECT_FALSE(weakRoot.IsAlive());
    EXPECT_EQ(scene.RootCount(), 0);
}

TEST_F(LifecycleTest, DestroyStepSeesParentStillAttached) {
    bool attached = false;
    struct Checker : Component {
        bool* attached;
        // Runs while the child is still linked to its parent and counted by it, so a destroy step
        // can walk up the tree.
        void OnDestroyed() override {
            *attached = GetNode().Parent() != nullptr && GetNode().Parent()->ChildCount() == 1;
        }
    };
    Node& root = scene.CreateNode("root");
    Node& child = scene.CreateNode("child", &root);
    // The pointer has no value until this line, so no step that runs inside Add may use it.
    child.Add<Checker>().attached = &attached;
    scene.Destroy(root);
    runtime.StepFrame();
    EXPECT_TRUE(attached);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeIsCreatedAtOnce) {
    struct Adder : Component {
        void OnFrame() override {
            // Without the flag each frame would add one more Recorder.
            if (!added) GetNode().Add<Recorder>("late-added");
            added = true;
        }
        bool added = false;
    };
    scene.CreateNode("n").Add<Adder>();
    runtime.StepFrame(0.001f);
    // The late step of this frame came after the Add, yet there is no "late-added:late": a
    // component added in mid-frame gets its first, frame and late steps from the next frame on.
    EXPECT_EQ(journal, (std::vector<std::string>{"late-added:create"}));
    runtime.StepFrame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late-added:create", "late-added:first",
                                                 "late-added:frame", "late-added:late"}));
}

// A destroy step that destroys what goes with it anyway (a child node, a component below)
// must not leave the scene holding objects already freed with the first tree.
TEST_F(LifecycleTest, DestroyStepMayDestroyWhatIsGoingAnyway) {
    struct Owner : Recorder {
        Owner() : Recorder("owner") {}
        Node* child = nullptr;
        Component* below = nullptr;
        // Both targets belong to the tree that is already going, so each is asked for twice. The
        // expected list has each destroy line exactly once.
        void OnDestroyed() override {
            Note("destroy");
            GetScene().Destroy(*child);
            GetScene().Destroy(*below);
        }
    };
    Node& root = scene.CreateNode("root");
    Node& child = scene.CreateNode("child", &root);
    Node& grandchild = scene.CreateNode("grandchild", &child);
    Owner& owner = root.Add<Owner>();
    owner.child = &child;
    owner.below = &grandchild.Add<Recorder>("below");
    child.Add<Recorder>("child");
    runtime.StepFrame(0.001f);
    journal.clear();
    scene.Destroy(root);
    // Its line comes before all destroy lines, which places the destroy steps after the
    // after-frame callbacks.
    auto afterFrame = runtime.AddAfterFrame([] { journal.push_back("after frame"); });
    runtime.StepFrame(0.001f);
    // Drops the per-frame lines of the dying components, as only the order at the end of the frame
    // matters here.
    std::erase_if(journal, [](const std::string& line) { return line.ends_with(":frame") || line.ends_with(":late"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"after frame", "owner:destroy", "child:destroy", "below:destroy"}));
    EXPECT_EQ(scene.RootCount(), 0);
}

// A creation step that throws is logged and its component switched off; the rest of the
// batch is still created and runs.
TEST_F(LifecycleTest, AFailingCreationStepDisablesOnlyItsComponent) {
    struct Failing : Recorder {
        Failing() : Recorder("failing") {}
        void OnCreate() override {
            // Noted before the throw, so the journal proves that the step was entered.
            Note("create");
            throw std::runtime_error("no config");
        }
    };
    struct Batch : Template {
        Node& Build(Scene& scene, Node* parent) const override {
            Node& root = scene.CreateNode("root", parent);
            root.Add<Recorder>("a");
            // Sits between "a" and "b", so "b:create" shows that the batch went on after the
            // exception.
            scene.CreateNode("broken", &root).Add<Failing>();
            root.Add<Recorder>("b");
            return root;
        }
    };
    log::Capture capture;
    Node& root = scene.Instantiate(Batch{}, nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            R"(creation step of a component on node "broken" failed: no config; the component is disabled)"));
    // The component stays on its node and can still be found; it is only switched off.
    EXPECT_FALSE(root.Child(0).Get<Failing>()->Enabled());
    runtime.StepFrame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "failing:create", "b:create", "a:first", "b:first",
                                                 "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, ADestroyStepMayAddToItsDyingNode) {
    struct Adder : Recorder {
        Adder() : Recorder("adder") {}
        void OnDestroyed() override {
            Note("destroy");
            // The new component is created at once and destroyed in the same frame, without a
            // first-frame step between.
            GetNode().Add<Recorder>("added");
        }
    };
    Node& node = scene.CreateNode("n");
    node.Add<Adder>();
    journal.clear();
    scene.Destroy(node);
    runtime.StepFrame(0.001f);
    // Filters only the lines of "adder", so an unexpected "added:frame" would still fail the test.
    std::erase_if(journal, [](const std::string& line) { return line.starts_with("adder:") && !line.ends_with("destroy"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"adder:destroy", "added:create", "added:destroy"}));
    EXPECT_EQ(scene.RootCount(), 0);
}

}  // namespace
}  // namespace kl
