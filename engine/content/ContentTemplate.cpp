#include "engine/content/ContentTemplate.h"

#include "engine/scene/Scene.h"

#include <exception>
#include <map>

namespace kl::content {

// One instance's nodes and components, by the file's entries they were made from.
struct ContentTemplate::Instance : Targets {
    const ContentData* data = nullptr;
    std::map<const NodeData*, Node*> nodes;
    std::vector<std::pair<const ComponentData*, Component*>> components;  // file order
    std::map<const ComponentData*, Component*> byData;

    Node* NodeFor(const std::string& id) const override {
        Resolution r = data->ResolveNode(id);
        return r.node ? nodes.at(r.node) : nullptr;
    }
    Component* ComponentFor(const std::string& id, const Accepts& accepts) const override {
        Resolution r = data->ResolveComponent(id, accepts);
        auto made = r.component ? byData.find(r.component) : byData.end();
        return made == byData.end() ? nullptr : made->second;  // absent when it could not be made
    }
};

ContentTemplate::ContentTemplate(ContentData data) : data_(std::move(data)) { data_.IndexIds(); }

Node& ContentTemplate::Build(Scene& scene, Node* parent) const {
    // Inside a batch even when called directly, so no creation step runs before the
    // fields are written.
    return scene.InBatch([&]() -> Node& {
        Instance instance;
        instance.data = &data_;
        for (auto& root : data_.roots) BuildNode(scene, root, parent, instance);
        ApplyFields(instance);
        return *instance.nodes.at(&data_.roots.front());
    });
}

void ContentTemplate::BuildNode(Scene& scene, const NodeData& data, Node* parent, Instance& instance) const {
    Node& node = scene.CreateNode(data.name, parent);
    if (parent == nullptr || parent->SourceFile() != data_.file) node.SetSourceFile(data_.file);
    node.SetActive(data.active);
    node.SetLocalPosition(data.position);
    node.SetLocalEulerAngles(data.rotation);
    node.SetLocalScale(data.scale);
    instance.nodes[&data] = &node;
    for (auto& c : data.components) {
        if (c.leftOut) continue;
        Component* component = Add(c, data, node);
        if (component == nullptr) continue;
        component->SetEnabled(c.enabled);
        instance.components.push_back({&c, component});
        instance.byData[&c] = component;
    }
    for (auto& child : data.children) BuildNode(scene, child, &node, instance);
}

// A component whose constructor fails is left out of this instance, as a bad value in the
// file would leave it out; references to it stay empty.
Component* ContentTemplate::Add(const ComponentData& component, const NodeData& data, Node& node) const {
    try {
        return &component.type->AddTo(node);
    } catch (...) {
        Where{data_.file, data.label, component.label, "", "the component is left out"}.Error(
            "cannot be made: " + DescribeFault(std::current_exception()));
        return nullptr;
    }
}

void ContentTemplate::ApplyFields(Instance& instance) const {
    for (auto& [data, component] : instance.components)
        for (auto& [field, value] : data->values) field->apply(*component, value, instance);
}

}  // namespace kl::content
