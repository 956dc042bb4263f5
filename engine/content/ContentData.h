#pragma once
// A content file as read and checked: the node tree with each component's prepared field
// values. Everything in it loaded cleanly; what did not was left out, with a log line.
#include "engine/content/Registry.h"

#include <any>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kl::content {

struct ComponentData {
    const ComponentType* type = nullptr;
    std::string id;
    std::string label;  // for messages: `Type (#id)`
    bool enabled = true;
    std::vector<std::pair<const FieldEntry*, std::any>> values;
    bool leftOut = false;  // set when a reference of it turns out dangling
};

struct NodeData {
    std::string id;
    std::string name;
    std::string label;  // for messages: `"Root/Child" (#id)`
    bool active = true;
    Vec3 position;
    Vec3 rotation;  // Euler degrees
    Vec3 scale{1, 1, 1};
    std::vector<ComponentData> components;
    std::vector<NodeData> children;
};

// What "#id" stands for in the file, or why it stands for nothing.
struct Resolution {
    const NodeData* node = nullptr;
    const ComponentData* component = nullptr;
    std::string problem;
};

class ContentData {
public:
    std::string file;
    std::vector<NodeData> roots;
    std::set<std::string> leftOutIds;  // ids of nodes and components left out while reading

    // Indexes the ids of the tree; call once the tree is complete.
    void IndexIds();
    // A node: the node with that id, or the node of the component with that id.
    Resolution ResolveNode(const std::string& id) const;
    // A component `accepts` takes: the one with that id, or the first such on the node
    // with that id.
    Resolution ResolveComponent(const std::string& id, const Accepts& accepts) const;

private:
    void Index(NodeData& node);
    Resolution Find(const std::string& id) const;
    std::map<std::string, std::pair<const NodeData*, const ComponentData*>> ids_;
};

}  // namespace kl::content
