#pragma once
// The asset catalogue. Loaders by type come from the library that owns the type:
//
//   assets.RegisterLoader<Texture>([](const std::filesystem::path& file) -> std::shared_ptr<Texture> {...});
//
// `Load<T>(path)` loads at once, cached by path while anything holds the asset; content
// fields load through it. JSON templates load once and stay cached. Keyed loads go through
// the catalogue (Catalogue.h) and complete on a later frame, in the routine phase, ahead of
// the routines that await them; `Release` ends a handle's hold, and for a load still in
// flight cancels it: nothing is loaded or instantiated for it later.
#include "engine/assets/Catalogue.h"
#include "engine/assets/LoadHandle.h"
#include "engine/content/ContentPath.h"
#include "engine/content/Loader.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace kl {

class Assets : public content::AssetSource {
public:
    Assets(Scene& scene, Clock& clock, const content::Registry& registry,
           std::filesystem::path root = content::ContentRoot());
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Reads from another content folder from now on (tests, tools); forgets what was cached.
    void SetRoot(std::filesystem::path root);
    Catalogue& Keys() { return catalogue_; }

    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
        loaders_[typeid(T)] = [load = std::move(load)](const std::filesystem::path& file) {
            return std::shared_ptr<void>(load(file));
        };
    }

    // Null, after a log line, when the path is bad, the file missing or its loader fails
    // (returns null or throws).
    template <class T>
    std::shared_ptr<T> Load(const std::string& path);
    std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path, std::string& error) override;
    // The template in a JSON file under content/, read once.
    std::shared_ptr<const content::ContentTemplate> LoadTemplate(const std::string& path);

    template <class T>
    AssetLoad<T> LoadAsync(const std::string& key);
    InstanceLoad InstantiateAsync(const std::string& key, Node* parent);
    // Ends the handle's load: a pending one is cancelled; a finished instantiation's
    // instance is destroyed (deferred, like every destroy); a finished asset is let go.
    template <class R>
    void Release(const LoadHandle<R>& handle);
    // Releases the instance whose root is `root`, as its handle would. False (with a warning)
    // when `root` is not the root of an instance this catalogue made and still holds.
    bool ReleaseInstance(Node& root);

    // The frame's routine phase: finishes the loads started on earlier frames.
    void Pump();

private:
    struct Request {
        std::int64_t frame;
        std::function<bool()> pending;  // false once released
        std::function<void()> finish;
    };
    using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;

    void Queue(std::function<bool()> pending, std::function<void()> finish);
    void FinishInstance(detail::LoadState<Weak<Node>>& state, const std::string& key, Weak<Node> parent,
                        bool hadParent);
    template <class R>
    static void Fail(detail::LoadState<R>& state, std::string error);

    Scene& scene_;
    Clock& clock_;
    std::filesystem::path root_;
    content::Loader contentLoader_;
    Catalogue catalogue_;
    std::map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::weak_ptr<void>> cache_;
    std::map<std::string, std::shared_ptr<const content::ContentTemplate>> templates_;
    std::set<std::string> templatesInProgress_;
    std::vector<Request> requests_;
    std::vector<std::shared_ptr<detail::LoadState<Weak<Node>>>> instances_;  // made, not yet released
};

template <class T>
std::shared_ptr<T> Assets::Load(const std::string& path) {
    std::string error;
    auto asset = LoadAny(typeid(T), path, error);
    if (!asset) log::Error("Assets: \"{}\" {}", path, error);
    return std::static_pointer_cast<T>(asset);
}

template <class R>
void Assets::Fail(detail::LoadState<R>& state, std::string error) {
    log::Error("Assets: {}", error);
    state.status = LoadStatus::Failed;
    state.error = std::move(error);
}

template <class T>
AssetLoad<T> Assets::LoadAsync(const std::string& key) {
    auto state = std::make_shared<detail::LoadState<std::shared_ptr<T>>>();
    Queue([state] { return state->status == LoadStatus::Pending; },
          [this, state, key] {
              auto path = catalogue_.Find(key);
              if (!path) return Fail(*state, "no key \"" + key + "\" in the catalogue");
              std::string error;
              auto asset = LoadAny(typeid(T), *path, error);
              if (!asset) return Fail(*state, "key \"" + key + "\": \"" + *path + "\" " + error);
              state->result = std::static_pointer_cast<T>(asset);
              state->status = LoadStatus::Succeeded;
          });
    return AssetLoad<T>(state);
}

template <class R>
void Assets::Release(const LoadHandle<R>& handle) {
    auto& state = handle.state_;
    if (!state || state->status == LoadStatus::Released) return;
    if constexpr (std::is_same_v<R, Weak<Node>>) {
        if (Node* node = state->result.Get()) scene_.Destroy(*node);
    }
    state->result = R{};
    state->status = LoadStatus::Released;
}

}  // namespace kl
