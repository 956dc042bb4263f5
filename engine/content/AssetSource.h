#pragma once
// Where content files get the assets their fields name. The asset catalogue implements it;
// the loader only needs to ask for "a T at this path under content/".
#include <memory>
#include <string>
#include <typeindex>

namespace kl::content {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The asset of `type` at `path` (relative to content/), or null with `error` set.
    virtual std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path,
                                          std::string& error) = 0;
};

}  // namespace kl::content
