/*
 * Checks the runtime's asset catalogue against real files: loads by path, which return at once,
 * and loads and instantiations by key, which finish in a later frame. The fixture writes a small
 * content folder, registers loaders and component types, and maps keys to paths; the tests then
 * step frames by hand and read the handles, the node tree and the captured log. A keyed handle
 * starts out pending and ends as succeeded, failed or released, and its copies share that state.
 * Routines and tasks can await the same handles.
 */
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/routine/Task.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/content/TestComponents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kl::testing_assets {
namespace {

using testing_content::AllKinds;
using testing_content::Picture;
using testing_content::Target;

struct Text {
    std::string body;
};

// A small template: a node tree whose components refer to each other and to an asset.
const char* const kSmall = R"({"nodes": [{"id": "root", "name": "Small", "position": [0, 2, 0], "components": [{"type": "Target", "id": "t"}],
    "children": [{"name": "Kid", "position": [1, 0, 0],
        "components": [{"type": "AllKinds", "fields": {"target": "#t", "node": "#root", "picture": "sprites/a.svg"}}]}]}]})";

// Holds a prefab by path: a template as an asset field.
class Spawner : public Component {
public:
    // As an asset field, prefab makes a template that uses a Spawner load the template named there
    // too. That is how one template can come to contain itself.
    static void Describe(content::Fields<Spawner>& f) { f.Asset("prefab", &Spawner::prefab); }
    std::shared_ptr<const content::ContentTemplate> prefab;
};

class AssetsTest : public testing::Test {
protected:
    AssetsTest() {
        // The types must be known before a template that names them is loaded: kSmall uses Target
        // and AllKinds, the prefab files use Spawner.
        testing_content::RegisterTestComponents(runtime.Components());
        runtime.Components().Add<Spawner>("Spawner");
        assets.SetRoot(folder.Root());
        // Counting each run lets a test tell a read from a cache hit. A null result is how a
        // loader reports a file it cannot use, here one whose text is "broken".
        assets.RegisterLoader<Text>([this](const std::filesystem::path& file) -> std::shared_ptr<Text> {
            ++textLoads;
            std::ifstream in(file);
            std::stringstream body;
            body << in.rdbuf();
            if (body.str() == "broken") return nullptr;
            return std::make_shared<Text>(Text{body.str()});
        });
        assets.RegisterLoader<Picture>([](const std::filesystem::path& file) {
            return std::make_shared<Picture>(Picture{file.filename().string()});
        });
        folder.Write("texts/hello.txt", "hello");
        folder.Write("texts/broken.txt", "broken");
        folder.Write("sprites/a.svg", "<svg/>");
        folder.Write("stages/small.json", kSmall);
        assets.Keys().Add("hello", "texts/hello.txt");
        assets.Keys().Add("small", "stages/small.json");
        // The key is known but its file is not written, so the lookup succeeds and the read fails.
        assets.Keys().Add("gone", "stages/gone.json");
    }

    // Declaration order matters: assets, scene and parent are taken from runtime and must follow
    // it. The capture is up before the constructor's body runs, so tests that expect an empty log
    // also need a setup that logs nothing.
    ContentFolder folder;
    Runtime runtime;
    Assets& assets = runtime.GetAssets();
    Scene& scene = runtime.GetScene();
    Node& parent = scene.CreateNode("Parent");
    int textLoads = 0;
    log::Capture capture;
};

TEST_F(AssetsTest, RuntimeOffersTheCatalogueAndTheRegistryToComponents) {
    EXPECT_EQ(&scene.GetServices().assets, &assets);
    EXPECT_EQ(&scene.GetServices().components, &runtime.Components());
}

TEST_F(AssetsTest, LoadReadsThroughTheTypesLoaderCachedByPathWhileHeld) {
    auto first = assets.Load<Text>("texts/hello.txt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->body, "hello");
    EXPECT_EQ(assets.Load<Text>("texts/hello.txt"), first);
    EXPECT_EQ(textLoads, 1);
    // The catalogue does not keep the text alive by itself: with its last holder gone, the next
    // load reads the file again.
    first.reset();
    EXPECT_NE(assets.Load<Text>("texts/hello.txt"), nullptr);
    EXPECT_EQ(textLoads, 2);
}

struct BadLoad {
    const char* path;
    const char* error;
};

// The parameter comes through WithParamInterface because TestWithParam is itself a Test, a base
// that AssetsTest already brings in.
class BadLoadTest : public AssetsTest, public testing::WithParamInterface<BadLoad> {};

TEST_P(BadLoadTest, ReturnsNullWithOneLine) {
    EXPECT_EQ(assets.Load<Text>(GetParam().path), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, GetParam().error)) << capture.Lines().at(0).text;
}

// The last two are turned down for the form of the path, so they get messages of their own and not
// the one for a missing file.
INSTANTIATE_TEST_SUITE_P(Paths, BadLoadTest,
                         testing::Values(BadLoad{"texts/none.txt", R"(Assets: "texts/none.txt" is missing)"},
                                         BadLoad{"texts/broken.txt", R"(Assets: "texts/broken.txt" could not be loaded)"},
                                         BadLoad{"../x.txt", R"(Assets: "../x.txt" must stay inside content/)"},
                                         BadLoad{"/etc/passwd", R"(Assets: "/etc/passwd" must be relative to content/)"}));

// A loader that throws (a bad file it parses, a full disk) fails that one load; the template
// whose field named the asset loads again once the file is mended.
TEST_F(AssetsTest, ALoaderThatThrowsFailsItsLoadWithALogLine) {
    assets.RegisterLoader<Picture>([](const std::filesystem::path&) -> std::shared_ptr<Picture> {
        throw std::runtime_error("bad picture");
    });
    EXPECT_EQ(assets.Load<Picture>("sprites/a.svg"), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, R"(Assets: "sprites/a.svg" could not be loaded: bad picture)"));
    // small.json names the same picture, so the throwing loader runs again, this time inside a
    // template load. The template must still come back, and must not be taken for one that
    // contains itself.
    EXPECT_NE(assets.LoadTemplate("stages/small.json"), nullptr);
    EXPECT_FALSE(capture.HasContaining(log::Level::Error, "contains itself"));
}

TEST_F(AssetsTest, ATypeWithoutALoaderIsReported) {
    EXPECT_EQ(assets.Load<Target>("texts/hello.txt"), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, R"(Assets: "texts/hello.txt" has no loader for its type)"));
}

TEST_F(AssetsTest, AKeyedLoadCompletesOnALaterFrameNeverInsideTheCall) {
    AssetLoad<Text> load = assets.LoadAsync<Text>("hello");
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(textLoads, 0);
    runtime.StepFrame();
    ASSERT_TRUE(load.Succeeded());
    EXPECT_EQ(load.Result()->body, "hello");
}

TEST_F(AssetsTest, ALoadStartedDuringAFrameWaitsForTheNextOne) {
    AssetLoad<Text> load;
    struct Starter : Component {
        std::function<void()> start;
        void OnFrame() override {
            if (start) start();
            // Dropping the function limits it to one load; if kept, it would start another in the
            // second frame and replace the handle under test.
            start = nullptr;
        }
    };
    parent.Add<Starter>().start = [&] { load = assets.LoadAsync<Text>("hello"); };
    runtime.StepFrame();  // started in the frame phase, before the routine phase
    EXPECT_FALSE(load.IsDone());
    runtime.StepFrame();
    EXPECT_TRUE(load.Succeeded());
}

TEST_F(AssetsTest, AMissingKeyOrFileFailsOnALaterFrameWithALogLine) {
    AssetLoad<Text> noKey = assets.LoadAsync<Text>("nope");
    InstanceLoad noFile = assets.InstantiateAsync("gone", &parent);
    EXPECT_FALSE(noKey.IsDone());
    EXPECT_FALSE(noFile.IsDone());
    // Even an unknown key is reported in a later frame and not in the call, so a caller can treat
    // both failures alike.
    EXPECT_TRUE(capture.Lines().empty());
    runtime.StepFrame();
    EXPECT_EQ(noKey.Status(), LoadStatus::Failed);
    EXPECT_EQ(noKey.Error(), "no key \"nope\" in the catalogue");
    EXPECT_TRUE(capture.Has(log::Level::Error, "Assets: no key \"nope\" in the catalogue"));
    // A missing file leaves two lines: one naming the file, and one from the catalogue naming the
    // key that led to it.
    EXPECT_EQ(noFile.Status(), LoadStatus::Failed);
    EXPECT_TRUE(capture.Has(log::Level::Error, "stages/gone.json: the file is missing"));
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "Assets: key \"gone\": \"stages/gone.json\" could not be loaded as a template"));
    EXPECT_EQ(parent.ChildCount(), 0);
}

TEST_F(AssetsTest, InstantiatesATemplateUnderAParentWithItsReferencesResolved) {
    // Moving the parent off the origin tells local from world position: the root's own (0, 2, 0)
    // becomes (5, 2, 0) in the world.
    parent.SetPosition({5, 0, 0});
    InstanceLoad load = assets.InstantiateAsync("small", &parent);
    EXPECT_EQ(parent.ChildCount(), 0);
    runtime.StepFrame();
    ASSERT_TRUE(load.Succeeded());
    Node* root = load.Result().Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), &parent);
    EXPECT_EQ(root->Name(), "Small");
    EXPECT_EQ(root->LocalPosition(), (Vec3{0, 2, 0}));  // placed within the parent
    EXPECT_EQ(root->Position(), (Vec3{5, 2, 0}));
    Node* kid = root->FindChild("Kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->LocalPosition(), (Vec3{1, 0, 0}));
    auto* all = kid->Get<AllKinds>();
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->IsCreated());
    EXPECT_EQ(all->targetAtCreation, root->Get<Target>());
    EXPECT_EQ(all->node, root);
    ASSERT_NE(all->picture, nullptr);
    EXPECT_EQ(all->picture->path, "a.svg");
}

TEST_F(AssetsTest, TemplatesAreReadOnceAndInstancesShareTheirAssets) {
    InstanceLoad first = assets.InstantiateAsync("small", &parent);
    runtime.StepFrame();
    // With the file gone, the second instance can come only from the template already in memory.
    folder.Remove("stages/small.json");
    InstanceLoad second = assets.InstantiateAsync("small", &parent);
    runtime.StepFrame();
    ASSERT_TRUE(second.Succeeded());
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(assets.LoadTemplate("stages/small.json"), assets.LoadTemplate("stages/small.json"));
    auto* a = first.Result()->FindChild("Kid")->Get<AllKinds>();
    auto* b = second.Result()->FindChild("Kid")->Get<AllKinds>();
    // Instances share the loaded picture, but each has its own Target, and its references point
    // within its own tree.
    EXPECT_EQ(a->picture, b->picture);
    EXPECT_NE(a->target, b->target);
}

TEST_F(AssetsTest, ReleasingAnInstanceDestroysItAtTheEndOfTheFrame) {
    InstanceLoad load = assets.InstantiateAsync("small", &parent);
    runtime.StepFrame();
    // Held weakly because Release only marks the node: it can still be read before the next step
    // and is gone after it.
    Weak<Node> root = load.Result();
    InstanceLoad copy = load;
    EXPECT_TRUE(copy.IsValid());
    assets.Release(load);
    EXPECT_EQ(load.Status(), LoadStatus::Released);
    EXPECT_FALSE(copy.IsValid());  // so a guarded release is never made twice
    EXPECT_TRUE(root->IsMarkedForDestroy());
    runtime.StepFrame();
    EXPECT_FALSE(root.IsAlive());
    EXPECT_EQ(parent.ChildCount(), 0);
    assets.Release(load);  // a second release does nothing
}

TEST_F(AssetsTest, AnInstanceCanBeReleasedByItsRootNode) {
    InstanceLoad load = assets.InstantiateAsync("small", &parent);
    runtime.StepFrame();
    Node& root = *load.Result();
    // The parent holds an instance but is not the root of one, so it is refused and the instance
    // stays.
    EXPECT_FALSE(assets.ReleaseInstance(parent));
    EXPECT_TRUE(capture.Has(log::Level::Warn,
                            "Assets: node \"Parent\" is not an instance the catalogue holds; not released"));
    EXPECT_TRUE(assets.ReleaseInstance(root));
    EXPECT_EQ(load.Status(), LoadStatus::Released);
    runtime.StepFrame();
    EXPECT_EQ(parent.ChildCount(), 0);
}

TEST_F(AssetsTest, ReleasingWhileInFlightCancelsCleanly) {
    InstanceLoad instance = assets.InstantiateAsync("small", &parent);
    AssetLoad<Text> text = assets.LoadAsync<Text>("hello");
    assets.Release(instance);
    assets.Release(text);
    // One frame would be enough to finish both loads; three leave room for a late completion to
    // show. A cancelled load is not a failure, so it logs nothing.
    runtime.StepFrames(3);
    EXPECT_EQ(instance.Status(), LoadStatus::Released);
    EXPECT_EQ(instance.Result().Get(), nullptr);
    EXPECT_EQ(text.Result(), nullptr);
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_EQ(textLoads, 0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(AssetsTest, AnInstantiationWhoseParentIsGoneFails) {
    Node& doomed = scene.CreateNode("Doomed");
    InstanceLoad load = assets.InstantiateAsync("small", &doomed);
    // The key and file are sound; the parent is taken away between the call and the frame that
    // would finish it.
    scene.Destroy(doomed);
    runtime.StepFrame();
    EXPECT_EQ(load.Status(), LoadStatus::Failed);
    EXPECT_TRUE(capture.Has(log::Level::Error, "Assets: key \"small\": the parent to instantiate under is gone"));
}

// Awaits an instantiation from a routine on its own node, noting the frame it resumed in.
class Waiter : public Component {
public:
    // The routine runs up to its co_await inside OnCreate, so handle is set by the time Add
    // returns and a test can release it before the next frame.
    void OnCreate() override { StartRoutine(Run()); }
    Routine Run() {
        Assets& assets = GetScene().GetServices().assets;
        handle = assets.InstantiateAsync(key, &GetNode());
        Weak<Node> node = co_await handle;
        result = node.Get();
        resumedOn = GetScene().GetServices().clock.FrameCount();
        resumed = true;
    }
    std::string key = "small";
    InstanceLoad handle;
    Node* result = nullptr;
    std::int64_t resumedOn = 0;
    // Needed beside result, since a null result alone could also mean that the routine is still
    // waiting.
    bool resumed = false;
};

TEST_F(AssetsTest, ARoutineAwaitsAnInstantiationAndResumesInTheFrameItCompletes) {
    auto& waiter = parent.Add<Waiter>();
    EXPECT_FALSE(waiter.resumed);
    runtime.StepFrame();
    ASSERT_TRUE(waiter.resumed);
    // The load starts before the first frame and finishes in it; the routine goes on in that same
    // frame, not one later.
    EXPECT_EQ(waiter.resumedOn, 1);
    ASSERT_NE(waiter.result, nullptr);
    EXPECT_EQ(waiter.result->Name(), "Small");
}

TEST_F(AssetsTest, ARoutineAwaitingAReleasedLoadResumesEmptyHanded) {
    auto& waiter = parent.Add<Waiter>();
    // Releasing must not strand the routine waiting on the load: it resumes in the next frame with
    // an empty pointer.
    assets.Release(waiter.handle);
    runtime.StepFrame();
    EXPECT_TRUE(waiter.resumed);
    EXPECT_EQ(waiter.result, nullptr);
    EXPECT_EQ(parent.ChildCount(), 0);
}

Task<std::string> ReadHello(Assets& assets) {
    std::shared_ptr<Text> text = co_await assets.LoadAsync<Text>("hello");
    co_return text ? text->body : "none";
}

// For an unknown key the await gives null and does not throw, so the task ends normally with
// "none".
Task<std::string> ReadMissing(Assets& assets) {
    std::shared_ptr<Text> text = co_await assets.LoadAsync<Text>("nope");
    co_return text ? text->body : "none";
}

TEST_F(AssetsTest, ATaskAwaitsAKeyedLoad) {
    Task<std::string> hello = ReadHello(assets);
    Task<std::string> missing = ReadMissing(assets);
    EXPECT_FALSE(hello.IsDone());
    // Both tasks started their loads when they were called, so one frame finishes them.
    runtime.StepFrame();
    ASSERT_TRUE(hello.IsDone());
    ASSERT_TRUE(missing.IsDone());
    std::string got;
    std::string none;
    // Both tasks are done, so this coroutine runs through without suspending, and got and none are
    // filled once the statement ends. It takes parameters because captures would live in the
    // lambda, a temporary that is gone after this statement.
    [](Task<std::string>& a, Task<std::string>& b, std::string& x, std::string& y) -> Task<> {
        x = co_await a;
        y = co_await b;
    }(hello, missing, got, none).Forget();
    EXPECT_EQ(got, "hello");
    EXPECT_EQ(none, "none");
}

TEST_F(AssetsTest, AContentFieldMayHoldATemplateButNotOneThatContainsItself) {
    folder.Write("prefabs/spawner.json",
                 R"({"nodes": [{"name": "S", "components": [{"type": "Spawner", "fields": {"prefab": "stages/small.json"}}]}]})");
    folder.Write("prefabs/loop.json",
                 R"({"nodes": [{"name": "L", "components": [{"type": "Spawner", "fields": {"prefab": "prefabs/loop.json"}}]}]})");
    auto spawner = assets.LoadTemplate("prefabs/spawner.json");
    ASSERT_NE(spawner, nullptr);
    Node& s = scene.Instantiate(*spawner, &parent);
    EXPECT_EQ(s.Get<Spawner>()->prefab, assets.LoadTemplate("stages/small.json"));
    // While loop.json is being loaded, its own field asks for it again. That inner load is
    // refused; the outer one goes on without the component, so the result is not null.
    auto loop = assets.LoadTemplate("prefabs/loop.json");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Error, "prefabs/loop.json: the template contains itself"));
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "prefabs/loop.json: node \"L\", component Spawner, field \"prefab\": asset "
                            "\"prefabs/loop.json\" could not be loaded as a template; the component is left out"));
    EXPECT_EQ(scene.Instantiate(*loop, &parent).Get<Spawner>(), nullptr);
}

}  // namespace
}  // namespace kl::testing_assets
