#pragma once
// Something the scene can instantiate under a parent: a node tree made from content or
// from code. Building adds the nodes and components; the scene runs their creation steps
// afterwards, in the order the template added them.
namespace kl {

class Node;
class Scene;

class Template {
public:
    virtual ~Template() = default;
    // Builds the tree as the last child of `parent` (or as a root) and returns its root.
    virtual Node& Build(Scene& scene, Node* parent) const = 0;
};

}  // namespace kl
