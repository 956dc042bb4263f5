/*
 * Supplies component types and an in-memory asset source for tests that load content. AllKinds has
 * the many kinds of field, Target and SpecialTarget give its references a base and a derived type
 * to match, and Other is unrelated to both. RegisterTestComponents adds the four types to a
 * registry under their class names, and FakeAssets answers a request for a picture by its type and
 * path.
 */
#pragma once
// Component types for the content tests: one of every field kind, with defaults that differ
// from zero so a test can tell a default from a value the file set.
#include "engine/content/Registry.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kl::testing_content {

enum class Ease { Linear, OutBack, InOutSine };

struct Picture {
    std::string path;
};

class Target : public Component {
public:
    static void Describe(content::Fields<Target>& f) { f.Field("tag", &Target::tag); }
    std::string tag = "untagged";
};

// Inherits Target's Describe and with it the tag field, and a pointer to it converts to Target*.
class SpecialTarget : public Target {};

class Other : public Component {};

class AllKinds : public Component {
public:
    static void Describe(content::Fields<AllKinds>& f) {
        f.Field("flag", &AllKinds::flag);
        f.Field("count", &AllKinds::count);
        f.Field("speed", &AllKinds::speed);
        f.Field("share", &AllKinds::share, 0, 1);
        f.Field("label", &AllKinds::label);
        f.Field("offset", &AllKinds::offset);
        f.Field("point", &AllKinds::point);
        f.Field("tint", &AllKinds::tint);
        f.Enum("ease", &AllKinds::ease, {{"Linear", Ease::Linear}, {"OutBack", Ease::OutBack}, {"InOutSine", Ease::InOutSine}});
        f.Enum("eases", &AllKinds::eases, {{"Linear", Ease::Linear}, {"OutBack", Ease::OutBack}, {"InOutSine", Ease::InOutSine}});
        f.Ref("node", &AllKinds::node);
        f.Ref("target", &AllKinds::target);
        f.Asset("picture", &AllKinds::picture);
        f.Array("steps", &AllKinds::steps);
        f.Array("corners", &AllKinds::corners);
        f.Array("nodes", &AllKinds::nodes);
        f.Array("targets", &AllKinds::targets);
        f.Array("pictures", &AllKinds::pictures);
    }
    // Keeps what target was when OnCreate ran, so a test can tell a reference set before that call
    // from one set after it, which leaves this copy null.
    void OnCreate() override { targetAtCreation = target; }

    bool flag = true;
    int count = 7;
    float speed = 1.5f;
    float share = 0.5f;
    std::string label = "default";
    Vec2 offset{1, 2};
    Vec3 point{1, 2, 3};
    Color tint{0.5f, 0.5f, 0.5f, 1};
    Ease ease = Ease::InOutSine;
    std::vector<Ease> eases{Ease::Linear};
    Node* node = nullptr;
    Target* target = nullptr;
    std::shared_ptr<Picture> picture;
    // Starts with one element, so a list that was replaced can be told from one that was appended
    // to.
    std::vector<int> steps{9};
    std::array<Vec2, 2> corners{};
    std::vector<Node*> nodes;
    std::vector<Target*> targets;
    std::vector<std::shared_ptr<Picture>> pictures;
    Target* targetAtCreation = nullptr;
};

// Hands out pictures by path from a fixed list, as the asset catalogue would.
class FakeAssets : public content::AssetSource {
public:
    // The type is checked before the path, since the result is a shared_ptr<void> that no longer
    // says what it points to. A failure returns null and puts a phrase such as "is missing" in
    // error; a success leaves error as it was.
    std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path, std::string& error) override {
        if (type != typeid(Picture)) {
            error = "has no loader";
            return nullptr;
        }
        auto it = pictures.find(path);
        if (it == pictures.end()) {
            error = "is missing";
            return nullptr;
        }
        // Shares the map's own pointer, so two requests for one path give the same Picture.
        return it->second;
    }
    std::map<std::string, std::shared_ptr<Picture>> pictures{
        {"sprites/a.svg", std::make_shared<Picture>(Picture{"sprites/a.svg"})},
        {"sprites/b.svg", std::make_shared<Picture>(Picture{"sprites/b.svg"})}};
};

inline void RegisterTestComponents(content::Registry& r) {
    r.Add<Target>("Target");
    r.Add<SpecialTarget>("SpecialTarget");
    r.Add<Other>("Other");
    r.Add<AllKinds>("AllKinds");
}

}  // namespace kl::testing_content
