/*
 * Finds component types by name and their fields by linear search, handing out pointers into what
 * the registry owns.
 */
#include "engine/content/Registry.h"

#include "engine/log/Log.h"

namespace kl::content {

const FieldEntry* ComponentType::FindField(const std::string& name) const {
    for (auto& field : fields_)
        if (field.name == name) return &field;
    return nullptr;
}

const Component& ComponentType::Probe() const {
    if (!probe_) probe_ = make_();
    return *probe_;
}

void Registry::Put(std::string typeName, std::unique_ptr<ComponentType> type) {
    if (types_.count(typeName)) log::Warn("Component type {} registered twice; the last one counts", typeName);
    // Replacing a type destroys the earlier one, so pointers from Find or FindField must not be
    // kept across it.
    types_[std::move(typeName)] = std::move(type);
}

const ComponentType* Registry::Find(const std::string& typeName) const {
    auto it = types_.find(typeName);
    return it == types_.end() ? nullptr : it->second.get();
}

}  // namespace kl::content
