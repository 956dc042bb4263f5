#pragma once
// A scene or template read from a content file, ready to instantiate any number of times:
// `scene.Instantiate(tmpl, parent)` builds the whole tree, then resolves every reference
// within the new instance, and only then the scene runs the creation steps in file order.
#include "engine/content/ContentData.h"
#include "engine/scene/Template.h"

#include <memory>

namespace kl::content {

class ContentTemplate : public Template {
public:
    explicit ContentTemplate(ContentData data);
    ContentTemplate(const ContentTemplate&) = delete;
    ContentTemplate& operator=(const ContentTemplate&) = delete;

    const ContentData& Data() const { return data_; }
    const std::string& File() const { return data_.file; }

    // Builds every top-level node of the file under `parent` (or as roots) and returns the
    // first; a file always has at least one.
    Node& Build(Scene& scene, Node* parent) const override;

private:
    struct Instance;
    void BuildNode(Scene& scene, const NodeData& data, Node* parent, Instance& instance) const;
    Component* Add(const ComponentData& component, const NodeData& data, Node& node) const;
    void ApplyFields(Instance& instance) const;

    ContentData data_;
};

}  // namespace kl::content
