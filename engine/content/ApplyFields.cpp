/*
 * Walks the JSON object's members and, for each, finds the described field of that name, reads the
 * value into a prepared form and writes it to the component. It stops at the first failure and
 * keeps what was already set.
 */
#include "engine/content/ApplyFields.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <any>

namespace kl::content {
namespace {

// Keeps a reference to the caller's map, which must outlive it. An unknown id gives null, as does
// a node with no component that `accepts` takes.
class NamedNodes : public Targets {
public:
    explicit NamedNodes(const std::map<std::string, Node*>& nodes) : nodes_(nodes) {}
    Node* NodeFor(const std::string& id) const override {
        auto it = nodes_.find(id);
        return it == nodes_.end() ? nullptr : it->second;
    }
    Component* ComponentFor(const std::string& id, const Accepts& accepts) const override {
        Node* node = NodeFor(id);
        if (node == nullptr) return nullptr;
        for (auto& c : node->Components())
            if (accepts(*c)) return c.get();
        return nullptr;
    }

private:
    const std::map<std::string, Node*>& nodes_;
};

const FieldEntry* Find(const std::vector<FieldEntry>& fields, const std::string& name) {
    for (auto& entry : fields)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace

bool ApplyFields(const std::vector<FieldEntry>& fields, Component& component, const nlohmann::json& values,
                 const FieldSources& sources) {
    NamedNodes targets(sources.nodes);
    // nlohmann::json sorts object keys, so "clip" is set before "volume" whatever order they were
    // written in.
    for (auto& [name, json] : values.items()) {
        Where where{"(set in code)", component.GetNode().Name(), "", name, "the field is not set"};
        const FieldEntry* entry = Find(fields, name);
        if (entry == nullptr) {
            where.Error("no such field");
            return false;
        }
        std::any prepared;
        // Reading comes before applying, so a value that does not fit leaves its field untouched.
        if (!entry->read(Value(json, where, sources.assets), prepared)) return false;
        entry->apply(component, prepared, targets);
    }
    return true;
}

}  // namespace kl::content
