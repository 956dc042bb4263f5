/*
 * Feeds JSON to content::Loader and checks both the template that Parse returns and the nodes that
 * Scene::Instantiate builds from it. A fault inside a file costs as little as possible: a
 * component, or a node with its children, is left out with a logged error and the rest still
 * loads. Parse returns null when the file as a whole is unusable. The fixture supplies the
 * registry, fake assets, scene and log capture, and the suites of bad values and bad files derive
 * from it. Most messages are compared word for word, so a change of wording in the loader must be
 * made here too.
 */
#include "engine/content/Loader.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/content/TestComponents.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kl::testing_content {
namespace {

// Nodes and components share one set of ids. The references cover several directions: AllKinds
// names itself through "#all", an earlier sibling through "#holder" and its own ancestor through
// "#root". `share` sits exactly on the upper end of its range.
const char* const kEveryKind = R"({ "nodes": [
  { "id": "root", "name": "Stage", "position": [1, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1],
    "components": [ { "type": "Target", "id": "plainTarget", "fields": { "tag": "plain" } } ],
    "children": [
      { "id": "holder", "name": "Holder", "active": false,
        "components": [ { "type": "Other" }, { "type": "SpecialTarget", "fields": { "tag": "special" } } ] },
      { "id": "kinds", "name": "Kinds",
        "components": [ { "type": "AllKinds", "id": "all", "enabled": false, "fields": {
          "flag": false, "count": -3, "speed": 0.25, "share": 1, "label": "hello", "offset": [3, 4], "point": [5, 6, 7],
          "tint": "#FF000080", "ease": "OutBack", "eases": ["InOutSine", "Linear"],
          "node": "#all", "target": "#holder", "picture": "sprites/a.svg",
          "steps": [999, 30, 10], "corners": [[0, 1], [2, 3]], "nodes": ["#root", "#holder", null],
          "targets": ["#plainTarget", "#holder"], "pictures": ["sprites/b.svg", null] } } ] }
    ] }
] })";

class LoaderTest : public testing::Test {
protected:
    LoaderTest() { RegisterTestComponents(registry); }
    // The name "t.json" is what the expected messages begin with.
    std::shared_ptr<const content::ContentTemplate> Parse(const std::string& text) { return loader.Parse(text, "t.json"); }
    // Returns the first top-level node of the template, built under `parent`.
    Node& Instantiate(const content::ContentTemplate& t) { return scene.Instantiate(t, &parent); }

    // The order of these members matters: `loader` takes the registry and the assets, `scene`
    // comes from `runtime`, and `parent` is created in `scene`.
    content::Registry registry;
    FakeAssets assets;
    content::Loader loader{registry, &assets};
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Node& parent = scene.CreateNode("Parent");
    log::Capture capture;
};

TEST_F(LoaderTest, LoadsEveryFieldKindAndInstantiatesUnderAParent) {
    auto tmpl = Parse(kEveryKind);
    ASSERT_NE(tmpl, nullptr);
    // No line at all is allowed, so even a warning about an unknown key in kEveryKind would fail
    // here.
    EXPECT_TRUE(capture.Lines().empty());
    Node& root = Instantiate(*tmpl);

    EXPECT_EQ(root.Parent(), &parent);
    EXPECT_EQ(root.Name(), "Stage");
    // Messages about a node built from a file name the file; the parent made in code has none.
    EXPECT_EQ(root.Child(1).Label(), "\"Kinds\" in t.json");
    EXPECT_EQ(parent.Label(), "\"" + parent.Name() + "\"");
    EXPECT_EQ(root.LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_NEAR(root.LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(root.LocalScale(), (Vec3{2, 2, 1}));
    ASSERT_EQ(root.ChildCount(), 2);
    Node& holder = root.Child(0);
    Node& kinds = root.Child(1);
    EXPECT_FALSE(holder.ActiveSelf());
    EXPECT_TRUE(kinds.ActiveSelf());

    auto* all = kinds.Get<AllKinds>();
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(all->Enabled());
    EXPECT_FALSE(all->flag);
    EXPECT_EQ(all->count, -3);
    EXPECT_FLOAT_EQ(all->speed, 0.25f);
    EXPECT_FLOAT_EQ(all->share, 1.0f);  // a range includes its ends
    EXPECT_EQ(all->label, "hello");
    EXPECT_EQ(all->offset, (Vec2{3, 4}));
    EXPECT_EQ(all->point, (Vec3{5, 6, 7}));
    EXPECT_EQ(all->tint.r, 1.0f);
    EXPECT_EQ(all->tint.g, 0.0f);
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(all->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(all->ease, Ease::OutBack);
    EXPECT_EQ(all->eases, (std::vector<Ease>{Ease::InOutSine, Ease::Linear}));
    // A component id in a node field means its node; a node id in a component field means
    // the node's first component of that type.
    EXPECT_EQ(all->node, &kinds);
    // The holder's first component is an Other, which is passed over. Its SpecialTarget is
    // accepted because it converts to a Target.
    EXPECT_EQ(all->target, holder.Get<SpecialTarget>());
    ASSERT_NE(all->picture, nullptr);
    EXPECT_EQ(all->picture->path, "sprites/a.svg");
    EXPECT_EQ(all->steps, (std::vector<int>{999, 30, 10}));
    EXPECT_EQ(all->corners[1], (Vec2{2, 3}));
    // A null in a list stays as a null entry, so the entries keep their positions; `pictures` does
    // the same below.
    EXPECT_EQ(all->nodes, (std::vector<Node*>{&root, &holder, nullptr}));
    // One list may mix the two ways of naming a target: "#plainTarget" is a component's id,
    // "#holder" a node's.
    EXPECT_EQ(all->targets, (std::vector<Target*>{root.Get<Target>(), holder.Get<SpecialTarget>()}));
    ASSERT_EQ(all->pictures.size(), 2u);
    EXPECT_EQ(all->pictures[0]->path, "sprites/b.svg");
    EXPECT_EQ(all->pictures[1], nullptr);
    EXPECT_EQ(root.Get<Target>()->tag, "plain");
}

TEST_F(LoaderTest, FieldsTheFileLeavesOutKeepTheConstructorDefaults) {
    auto tmpl = Parse(R"({"nodes": [{"name": "N", "components": [{"type": "AllKinds", "fields": {"count": 1}}]}]})");
    ASSERT_NE(tmpl, nullptr);
    auto* all = Instantiate(*tmpl).Get<AllKinds>();
    ASSERT_NE(all, nullptr);
    // Compared with a newly constructed AllKinds and not with literals, so the test still holds
    // when a default changes.
    AllKinds fresh;
    EXPECT_EQ(all->count, 1);
    EXPECT_EQ(all->flag, fresh.flag);
    EXPECT_EQ(all->speed, fresh.speed);
    EXPECT_EQ(all->label, fresh.label);
    EXPECT_EQ(all->offset, fresh.offset);
    EXPECT_EQ(all->point, fresh.point);
    EXPECT_EQ(all->tint, fresh.tint);
    EXPECT_EQ(all->ease, fresh.ease);
    EXPECT_EQ(all->eases, fresh.eases);
    EXPECT_EQ(all->steps, fresh.steps);
    EXPECT_EQ(all->target, nullptr);
    EXPECT_TRUE(all->Enabled());
}

TEST_F(LoaderTest, CreationStepsRunAfterReferencesResolveAndEachInstanceRefersToItself) {
    // AllKinds stands before the Target it refers to. Its creation step can see the target only if
    // all components are made first, then references are resolved, and only then the steps run.
    auto tmpl = Parse(R"({"nodes": [{"name": "N", "components": [
        {"type": "AllKinds", "fields": {"target": "#t"}}, {"type": "Target", "id": "t"}]}]})");
    ASSERT_NE(tmpl, nullptr);
    Node& first = Instantiate(*tmpl);
    // A second instance of the same template must point at its own Target; a pointer kept in the
    // template would tie both instances to one.
    Node& second = Instantiate(*tmpl);
    EXPECT_EQ(first.Get<AllKinds>()->targetAtCreation, first.Get<Target>());
    EXPECT_EQ(second.Get<AllKinds>()->target, second.Get<Target>());
    EXPECT_NE(first.Get<Target>(), second.Get<Target>());
}

// A component whose constructor fails.
struct Fragile : Component {
    // A switch, so that a test can choose whether parsing or instantiating meets the failure. It
    // is static and outlives the test, so whoever sets it must clear it again.
    static inline bool fail = false;
    Fragile() {
        if (fail) throw std::runtime_error("cannot make a Fragile");
    }
};

TEST_F(LoaderTest, AComponentThatCannotBeMadeIsLeftOutOfItsInstanceAndTheRestIsWhole) {
    registry.Add<Fragile>("Fragile");
    auto tmpl = Parse(R"({"nodes": [{"name": "N", "components": [{"type": "Fragile", "id": "f"},
        {"type": "Target", "id": "t"}, {"type": "AllKinds", "fields": {"target": "#t", "count": 2}}]}]})");
    ASSERT_NE(tmpl, nullptr);
    // Parsing is over by now, so the constructor throws inside Instantiate. The flag is cleared
    // right after that call, before an ASSERT could leave the test early.
    Fragile::fail = true;
    Node& n = Instantiate(*tmpl);
    Fragile::fail = false;
    EXPECT_TRUE(capture.Has(log::Level::Error, R"(t.json: node "N", component Fragile (#f): cannot be made: )"
                                               R"(cannot make a Fragile; the component is left out)"));
    EXPECT_EQ(n.Get<Fragile>(), nullptr);
    ASSERT_NE(n.Get<AllKinds>(), nullptr);
    EXPECT_EQ(n.Get<AllKinds>()->count, 2);
    // The reference to "#t" still reaches the right component although the one listed before it is
    // missing.
    EXPECT_EQ(n.Get<AllKinds>()->targetAtCreation, n.Get<Target>());
    // The exception must not leave the scene stuck halfway through building: a component added
    // afterwards still goes through its creation step at once.
    EXPECT_TRUE(scene.CreateNode("later").Add<Other>().IsCreated());
}

TEST_F(LoaderTest, AReferenceCheckThatCannotMakeItsTypeFailsOnlyThatFile) {
    registry.Add<Fragile>("Fragile");
    // Set before Parse this time. "#n" names a node, so the loader has to find out whether a
    // Fragile could fill the `target` field, and making one throws. The exception does not escape
    // Parse; it becomes one error and a null template.
    Fragile::fail = true;
    auto tmpl = Parse(R"({"nodes": [{"id": "n", "name": "N", "components": [{"type": "Fragile"},
        {"type": "AllKinds", "fields": {"target": "#n"}}]}]})");
    Fragile::fail = false;
    EXPECT_EQ(tmpl, nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, "t.json: cannot be loaded: cannot make a Fragile"));
}

TEST_F(LoaderTest, AFileWithSeveralTopLevelNodesBuildsThemAll) {
    auto tmpl = Parse(R"({"nodes": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})");
    ASSERT_NE(tmpl, nullptr);
    // With a null parent, each top-level node becomes a root of the scene. Only the first is
    // returned, so B is reached through its place: the fixture's Parent is root 0, A is 1 and B is
    // 2.
    Node& a = scene.Instantiate(*tmpl, nullptr);
    EXPECT_EQ(a.Name(), "A");
    ASSERT_EQ(scene.RootCount(), 3);  // Parent, A, B
    EXPECT_EQ(scene.Root(2).Name(), "B");
    EXPECT_NE(scene.Root(2).FindChild("C"), nullptr);
}

// A file: root "Root" with a Target, and a child "Child" holding an AllKinds with `fields`.
std::string WithFields(const std::string& fields) {
    // `fields` is a JSON object pasted in as it stands. The ids t, root, child and all are there
    // for the bad references to name, and the only Target sits on the root, so "#child" names a
    // node without one.
    return R"({"nodes": [{"id": "root", "name": "Root", "components": [{"type": "Target", "id": "t"}],
        "children": [{"id": "child", "name": "Child", "components": [{"type": "AllKinds", "id": "all", "fields": )" +
           fields + "}]}]}]}";
}

// `fields` goes into WithFields, and `error` is the part of the message between the component and
// "the component is left out".
struct BadValue {
    const char* fields;
    const char* error;
};

class BadValueTest : public LoaderTest, public testing::WithParamInterface<BadValue> {};

TEST_P(BadValueTest, LogsOneLineAndLeavesOutOnlyThatComponent) {
    auto tmpl = Parse(WithFields(GetParam().fields));
    ASSERT_NE(tmpl, nullptr);
    std::string expected = std::string("t.json: node \"Root/Child\" (#child), component AllKinds (#all), ") +
                           GetParam().error + "; the component is left out";
    EXPECT_TRUE(capture.Has(log::Level::Error, expected)) << "expected: " << expected << "\ngot: "
                                                          << (capture.Lines().empty() ? "" : capture.Lines()[0].text);
    // One bad field must give exactly one line, with no further errors following from the
    // component's absence.
    EXPECT_EQ(capture.Lines().size(), 1u);
    Node& root = Instantiate(*tmpl);
    EXPECT_NE(root.Get<Target>(), nullptr);
    ASSERT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.Child(0).Get<AllKinds>(), nullptr);
}

// 1e39 is valid JSON and fits a double but not a float, whose largest value is about 3.4e38;
// inside a vector the same number is reported as a wrong vector. List positions count from 0, so
// "eases[1]" is the second entry, while a dangling reference in a list names just the field. The
// colour message needs the R"x( form because it contains a bracket followed by a quote, which
// would end a plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadValueTest,
    testing::Values(
        BadValue{R"({"flag": 1})", R"(field "flag": expects true or false, got 1)"},
        BadValue{R"({"count": "three"})", R"(field "count": expects a whole number, got "three")"},
        BadValue{R"({"count": 2.5})", R"(field "count": expects a whole number, got 2.5)"},
        BadValue{R"({"speed": [1]})", R"(field "speed": expects a number, got [1])"},
        BadValue{R"({"speed": 1e39})", R"(field "speed": the number 1e+39 is out of range)"},
        BadValue{R"({"point": [0, -1e39, 0]})", R"(field "point": expects [x, y, z], got [0,-1e+39,0])"},
        BadValue{R"({"share": 1.5})", R"(field "share": expects a number from 0.0 to 1.0, got 1.5)"},
        BadValue{R"({"share": -0.25})", R"(field "share": expects a number from 0.0 to 1.0, got -0.25)"},
        BadValue{R"({"label": 5})", R"(field "label": expects a string, got 5)"},
        BadValue{R"({"offset": [1, 2, 3]})", R"(field "offset": expects [x, y], got [1,2,3])"},
        BadValue{R"({"point": [1, "y", 3]})", R"(field "point": expects [x, y, z], got [1,"y",3])"},
        BadValue{R"({"tint": "red"})",
                 R"x(field "tint": expects a colour [r, g, b], [r, g, b, a] or "#RRGGBB(AA)", got "red")x"},
        BadValue{R"({"ease": "Fast"})", R"(field "ease": "Fast" is not one of Linear, OutBack, InOutSine)"},
        BadValue{R"({"eases": ["Linear", 3]})", R"(field "eases[1]": expects a string, got 3)"},
        BadValue{R"({"steps": [1, "x"]})", R"(field "steps[1]": expects a whole number, got "x")"},
        BadValue{R"({"steps": 4})", R"(field "steps": expects an array, got 4)"},
        BadValue{R"({"corners": [[0, 0]]})", R"(field "corners": expects 2 values, got 1)"},
        BadValue{R"({"node": "root"})", R"(field "node": expects a reference "#id", got "root")"},
        BadValue{R"({"node": "#nowhere"})",
                 R"(field "node": dangling reference "#nowhere": no node or component has that id)"},
        BadValue{R"({"targets": ["#t", "#gone"]})",
                 R"(field "targets": dangling reference "#gone": no node or component has that id)"},
        BadValue{R"({"target": "#all"})", R"(field "target": "#all" names component AllKinds, which this field cannot take)"},
        BadValue{R"({"target": "#child"})",
                 R"(field "target": "#child" names node "Root/Child" (#child), which has no component this field can take)"},
        BadValue{R"({"picture": "sprites/none.svg"})", R"(field "picture": asset "sprites/none.svg" is missing)"},
        BadValue{R"({"picture": "../../etc/passwd"})",
                 R"(field "picture": asset path "../../etc/passwd" must stay inside content/)"},
        BadValue{R"({"picture": "/etc/passwd"})", R"(field "picture": asset path "/etc/passwd" must be relative to content/)"},
        BadValue{R"({"pictures": ["sprites/a.svg", "x.svg"]})", R"(field "pictures[1]": asset "x.svg" is missing)"}));

TEST_F(LoaderTest, AnUnknownComponentTypeIsLeftOutAndTheRestLoads) {
    auto tmpl = Parse(R"({"nodes": [{"name": "N", "components": [{"type": "Nope"}, {"type": "Target"}]}]})");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "t.json: node \"N\", component Nope: unknown component type; the component is left out"));
    EXPECT_NE(Instantiate(*tmpl).Get<Target>(), nullptr);
}

TEST_F(LoaderTest, ABadNodeIsLeftOutWithItsChildrenAndReferencesToThemSaySo) {
    // "Bad" falls because of its position and takes "Deep" with it. The id "deep" is still
    // remembered, so the reference from "Good" is reported as naming something left out, not as
    // dangling. "Good" loses its component but stays as a node.
    auto tmpl = Parse(R"({"nodes": [{"name": "Root", "children": [
        {"name": "Bad", "position": "x", "children": [{"id": "deep", "name": "Deep"}]},
        {"name": "Good", "components": [{"type": "AllKinds", "fields": {"node": "#deep"}}]}]}]})");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "t.json: node \"Root/Bad\", field \"position\": expects [x, y, z], got \"x\"; the node is left out"));
    EXPECT_TRUE(capture.Has(log::Level::Error, "t.json: node \"Root/Good\", component AllKinds, field \"node\": "
                                               "\"#deep\" names something that was left out; the component is left out"));
    Node& root = Instantiate(*tmpl);
    ASSERT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.Child(0).Name(), "Good");
}

TEST_F(LoaderTest, LeavingOutAComponentLeavesOutThoseThatReferToIt) {
    // The loss travels against the file order: b fails on "#nothing", and then a, listed earlier,
    // must go as well because it points at b. Without that second step, a would keep a reference
    // to a component that is never built.
    auto tmpl = Parse(R"({"nodes": [{"name": "N", "components": [
        {"type": "AllKinds", "id": "a", "fields": {"node": "#b"}},
        {"type": "AllKinds", "id": "b", "fields": {"target": "#nothing"}}]}]})");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, "t.json: node \"N\", component AllKinds (#a), field \"node\": "
                                               "\"#b\" names a component that was left out; the component is left out"));
    EXPECT_EQ(Instantiate(*tmpl).Get<AllKinds>(), nullptr);
}

TEST_F(LoaderTest, ADuplicateIdLeavesOutTheSecondHolder) {
    // The node takes the id "x" before its components are read, so the component is the second
    // holder even though it is another kind of thing.
    auto tmpl = Parse(R"({"nodes": [{"id": "x", "name": "N", "components": [{"type": "Target", "id": "x"}]}]})");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, "t.json: node \"N\" (#x), component Target (#x): "
                                               "the id \"x\" is already used in this file; the component is left out"));
}

TEST_F(LoaderTest, UnknownKeysAndFieldsAreIgnoredWithAWarning) {
    auto tmpl = Parse(R"({"nodes": [{"name": "N", "colour": 1, "components": [{"type": "Target", "fields": {"tga": "x"}}]}]})");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Warn, "t.json: node \"N\", field \"colour\": unknown key; ignored"));
    EXPECT_TRUE(capture.Has(log::Level::Warn,
                            "t.json: node \"N\", component Target, field \"tga\": no such field on Target; ignored"));
    // A misspelt field costs only a warning: the Target is still built, and its tag keeps the
    // default.
    EXPECT_EQ(Instantiate(*tmpl).Get<Target>()->tag, "untagged");
}

// A file nested far deeper than any content: walking it would run out of stack.
const std::string kDeepFile = R"({"nodes": )" + std::string(50000, '[') + std::string(50000, ']') + "}";

// `depth` nodes, each the only child of the one before.
std::string NestedNodes(int depth) {
    // Each opening piece is closed by one "]}", so the innermost node has an empty child list. The
    // text nests two JSON levels for each node, plus two for the outer object and its array.
    std::string text = R"({"nodes": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST_F(LoaderTest, NodesNestedTooDeeplyAreLeftOutAndTheRestLoads) {
    // 70 nodes pass the limit of 64 nodes but reach only 70 * 2 + 2 = 142 JSON levels, below the
    // 256 at which the whole file is refused.
    auto tmpl = Parse(NestedNodes(70));
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "nested deeper than 64 nodes; the children are left out"));
    int depth = 0;
    // Counts the steps from parent to child, not the nodes: the 64 nodes that are kept give 63
    // steps.
    for (const Node* node = &Instantiate(*tmpl); node->ChildCount() > 0; node = &node->Child(0)) ++depth;
    EXPECT_EQ(depth, 63);
}

// Here `error` is the whole log line, unlike in BadValue. Both members are bare pointers, so the
// text behind them must live as long as the tests run; kDeepFile does, being at namespace scope.
struct BadFile {
    const char* text;
    const char* error;
};

class BadFileTest : public LoaderTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, FailsWithOneLine) {
    EXPECT_EQ(Parse(GetParam().text), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, GetParam().error)) << capture.Lines().at(0).text;
}

// Columns count from 1: the first text has 11 characters, so its end is met at column 12. 1e400 is
// too large even for a double, so the JSON parser refuses it before a field is looked at. [1, 2]
// is valid JSON of the wrong shape, and a list whose only node is bad leaves nothing to build,
// which fails the file.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    testing::Values(
        BadFile{R"({"nodes": [)",
                "t.json: not valid JSON: line 1, column 12: syntax error while parsing value - unexpected end of "
                "input; expected '[', '{', or a literal"},
        BadFile{R"({"nodes": [{"name": "A",}]})",
                "t.json: not valid JSON: line 1, column 25: syntax error while parsing object key - unexpected '}'; "
                "expected string literal"},
        BadFile{R"({"nodes": [{"position": [1e400, 0, 0]}]})",
                "t.json: not valid JSON: number overflow parsing '1e400'"},
        BadFile{R"([1, 2])", R"(t.json: expects an object with a "nodes" array)"},
        BadFile{R"({"nodes": [5]})", "t.json: no node could be loaded"},
        BadFile{kDeepFile.c_str(), "t.json: nested deeper than 256 levels"}));

TEST_F(LoaderTest, ReadsFilesUnderTheContentFolderAndReportsAMissingOne) {
    std::filesystem::path root = kl::test_data::DataFile("loader-test");
    std::filesystem::create_directories(root / "stages");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(root / "stages/one.json") << R"({"nodes": [{"name": "One"}]})";
    // A loader of its own, because the fixture's is not given a folder to read from.
    content::Loader files(registry, &assets, root);
    auto tmpl = files.Load("stages/one.json");
    ASSERT_NE(tmpl, nullptr);
    // The template keeps the path as it was asked for, relative to the folder.
    EXPECT_EQ(tmpl->File(), "stages/one.json");
    EXPECT_EQ(files.Load("stages/two.json"), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, "stages/two.json: the file is missing"));
    // Refused for leaving the folder and not as missing, so the path is judged before the file is
    // looked for.
    EXPECT_EQ(files.Load("../one.json"), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, "../one.json: the content path must stay inside content/"));
    // Clears the folder so that the next run starts without files left from this one.
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace kl::testing_content
