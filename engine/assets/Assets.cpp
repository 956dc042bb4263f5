/*
 * Loads assets by type and path at once, and queues keyed loads for Pump to finish on a later
 * frame. Assets are cached through weak references, so they live only as long as their users,
 * while templates are held until SetRoot. A keyed instantiation goes from key to path to template
 * to scene, and the state shared with its handle carries the outcome.
 */
#include "engine/assets/Assets.h"

#include <exception>

namespace kl {

// root_ is declared ahead of contentLoader_ and so is initialised first; swapping them in the
// class would hand the loader a path not yet constructed.
Assets::Assets(Scene& scene, Clock& clock, const content::Registry& registry, std::filesystem::path root)
    : scene_(scene), clock_(clock), root_(std::move(root)), contentLoader_(registry, this, root_) {}

// Both caches are keyed by relative path, so old entries would answer for files under the new
// root. Loaders, catalogue keys and queued requests stay.
void Assets::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    contentLoader_.SetRoot(root_);
    cache_.clear();
    templates_.clear();
}

std::shared_ptr<void> Assets::LoadAny(std::type_index type, const std::string& path, std::string& error) {
    std::string why;
    if (!content::IsContentPath(path, why)) {
        error = why;
        return nullptr;
    }
    // Templates bypass the loader table and have their own cache. The const is cast away only
    // because the return type is a pointer to plain void.
    if (type == typeid(content::ContentTemplate)) {
        auto tmpl = LoadTemplate(path);
        if (!tmpl) error = "could not be loaded as a template";
        return std::const_pointer_cast<content::ContentTemplate>(tmpl);
    }
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        error = "has no loader for its type";
        return nullptr;
    }
    // The type is part of the key, so one file loaded as two types gives two separate entries.
    auto key = std::make_pair(type, path);
    // On a first request the lookup creates an empty entry; its lock is null, just as when the
    // last holder has let go, and both go on to load the file.
    if (auto cached = cache_[key].lock()) return cached;
    std::error_code ec;
    // With the error code overload, a file system error counts as a missing file and does not
    // throw.
    if (!std::filesystem::is_regular_file(root_ / path, ec)) {
        error = "is missing";
        return nullptr;
    }
    std::shared_ptr<void> asset;
    try {
        asset = loader->second(root_ / path);
    } catch (const std::exception& e) {
        // One bad file fails its own load, not the template or the frame that asked for it.
        error = std::string("could not be loaded: ") + e.what();
        return nullptr;
    }
    if (!asset) {
        error = "could not be loaded";
        return nullptr;
    }
    // Only a success is stored, so a failed load is tried afresh on the next request.
    cache_[key] = asset;
    return asset;
}

std::shared_ptr<const content::ContentTemplate> Assets::LoadTemplate(const std::string& path) {
    auto cached = templates_.find(path);
    if (cached != templates_.end()) return cached->second;
    // A template whose asset fields name itself, directly or not, would load forever.
    if (!templatesInProgress_.insert(path).second) {
        log::Error("{}: the template contains itself", path);
        return nullptr;
    }
    // The loader was given this object as its asset source, so loading can come back here for a
    // template named in a field; the set above catches a path that is still open.
    auto tmpl = contentLoader_.Load(path);
    // Erased on failure as well, or a later attempt would be reported as containing itself.
    templatesInProgress_.erase(path);
    if (tmpl) templates_[path] = tmpl;
    return tmpl;
}

InstanceLoad Assets::InstantiateAsync(const std::string& key, Node* parent) {
    auto state = std::make_shared<detail::LoadState<Weak<Node>>>();
    Queue([state] { return state->status == LoadStatus::Pending; },
          [this, state, key, parentRef = Weak<Node>(parent), hadParent = parent != nullptr] {
              FinishInstance(*state, key, parentRef, hadParent);
              if (state->status == LoadStatus::Succeeded) instances_.push_back(state);
          });
    return InstanceLoad(state);
}

void Assets::FinishInstance(detail::LoadState<Weak<Node>>& state, const std::string& key, Weak<Node> parent,
                            bool hadParent) {
    auto path = catalogue_.Find(key);
    if (!path) return Fail(state, "no key \"" + key + "\" in the catalogue");
    if (hadParent && (!parent || parent->IsMarkedForDestroy()))
        return Fail(state, "key \"" + key + "\": the parent to instantiate under is gone");
    auto tmpl = LoadTemplate(*path);
    if (!tmpl) return Fail(state, "key \"" + key + "\": \"" + *path + "\" could not be loaded as a template");
    state.result = Weak<Node>(scene_.Instantiate(*tmpl, parent.Get()));
    state.status = LoadStatus::Succeeded;
}

bool Assets::ReleaseInstance(Node& root) {
    // Clears entries whose handle was released directly or whose node is already gone, since
    // neither path removes them from this list.
    std::erase_if(instances_, [](auto& s) { return s->status != LoadStatus::Succeeded || !s->result; });
    for (auto& state : instances_) {
        if (state->result.Get() == &root) {
            // The temporary handle shares the state, so the caller's own handles read Released
            // too.
            Release(InstanceLoad(state));
            return true;
        }
    }
    log::Warn("Assets: node \"{}\" is not an instance the catalogue holds; not released", root.Name());
    return false;
}

void Assets::Queue(std::function<bool()> pending, std::function<void()> finish) {
    requests_.push_back({clock_.FrameCount(), std::move(pending), std::move(finish)});
}

void Assets::Pump() {
    // Only requests made before this frame began are due; those made meanwhile, including
    // by the loads finished here, wait for the next frame.
    std::int64_t now = clock_.FrameCount();
    std::vector<Request> due;
    std::vector<Request> later;
    // A request made on frame 7 stays in `later` while the count is 7 and is due at 8. Both lists
    // keep the order of the requests.
    for (auto& r : requests_) (r.frame < now ? due : later).push_back(std::move(r));
    // Put back before any load finishes, because a finishing load may queue another; that one
    // lands in requests_ while the loop walks only `due`.
    requests_ = std::move(later);
    // Pending is asked just before each finish, so a load released by an earlier one in this same
    // pass is still cancelled.
    for (auto& r : due)
        if (r.pending()) r.finish();
}

}  // namespace kl
