#pragma once
// Sets a component's designer fields in a test through the same descriptions the content
// loader uses, so tests build stages in code and still exercise each field's name and kind.
//   SetFields(spike, {{"startPoint", "#a"}, {"reverse", true}}, {{"a", &a}});
#include "engine/content/Fields.h"
#include "engine/content/Targets.h"
#include "engine/content/Value.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <any>
#include <map>
#include <string>

namespace kl::stagetest {

using NodeIds = std::map<std::string, Node*>;

class NodeTargets : public content::Targets {
public:
    explicit NodeTargets(const NodeIds& nodes) : nodes_(nodes) {}
    Node* NodeFor(const std::string& id) const override {
        auto it = nodes_.find(id);
        return it == nodes_.end() ? nullptr : it->second;
    }
    Component* ComponentFor(const std::string& id, const content::Accepts& accepts) const override {
        Node* node = NodeFor(id);
        if (node == nullptr) return nullptr;
        for (auto& c : node->Components())
            if (accepts(*c)) return c.get();
        return nullptr;
    }

private:
    const NodeIds& nodes_;
};

template <class C>
void SetFields(C& component, const nlohmann::json& values, const NodeIds& nodes = {}) {
    content::Fields<C> fields;
    C::Describe(fields);
    NodeTargets targets(nodes);
    for (auto& [name, json] : values.items()) {
        const content::FieldEntry* entry = nullptr;
        for (auto& e : fields.Entries())
            if (e.name == name) entry = &e;
        ASSERT_NE(entry, nullptr) << "no field " << name;
        content::Where where{"test", component.GetNode().Name(), "", name, "the test stops"};
        std::any prepared;
        ASSERT_TRUE(entry->read(content::Value(json, where, nullptr), prepared)) << name;
        entry->apply(component, prepared, targets);
    }
}

}  // namespace kl::stagetest
