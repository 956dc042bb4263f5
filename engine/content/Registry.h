#pragma once
// The component types content files may name, each with its described fields. Every library
// offers one registration function (e.g. `RegisterPhysicsComponents(kl::content::Registry&)`)
// that calls `r.Add<Body>("Body")`; registration is explicit so no linker drops it. A type
// without a `Describe` of its own has its base class's fields (Fields.h).
#include "engine/content/Fields.h"
#include "engine/scene/Scene.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kl::content {

class ComponentType {
public:
    const std::string& Name() const { return name_; }
    const std::vector<FieldEntry>& FieldList() const { return fields_; }
    const FieldEntry* FindField(const std::string& name) const;
    // Adds a new component of this type to `node`, with its constructor's defaults.
    Component& AddTo(Node& node) const { return add_(node); }
    // A default-made instance on no node, for telling what a reference to this type can
    // stand for (is it a T?); made on first use.
    const Component& Probe() const;

private:
    friend class Registry;
    std::string name_;
    std::vector<FieldEntry> fields_;
    std::function<Component&(Node&)> add_;
    std::function<std::unique_ptr<Component>()> make_;
    mutable std::unique_ptr<Component> probe_;
};

class Registry {
public:
    template <class C>
        requires std::derived_from<C, Component> && std::default_initializable<C>
    void Add(std::string typeName) {
        auto type = std::make_unique<ComponentType>();
        type->name_ = typeName;
        type->fields_ = DescribedFields<C>();
        type->add_ = [](Node& node) -> Component& { return node.Add<C>(); };
        type->make_ = [] { return std::make_unique<C>(); };
        Put(std::move(typeName), std::move(type));
    }

    // The type registered under `typeName`, or null.
    const ComponentType* Find(const std::string& typeName) const;

private:
    void Put(std::string typeName, std::unique_ptr<ComponentType> type);
    std::map<std::string, std::unique_ptr<ComponentType>> types_;
};

}  // namespace kl::content
