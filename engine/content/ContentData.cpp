/*
 * Maps ids to places in the node tree and explains in words why an id can't be used. Both public
 * lookups go through Find, then narrow its answer to a node or to a component the field accepts.
 */
#include "engine/content/ContentData.h"

namespace kl::content {

void ContentData::IndexIds() {
    // The index points into the tree's vectors, so adding, removing or copying nodes afterwards
    // calls for indexing again.
    ids_.clear();
    for (auto& root : roots) Index(root);
}

void ContentData::Index(NodeData& node) {
    // A null component marks the id as a node's own. If an id occurs twice, the later entry in
    // this walk wins.
    if (!node.id.empty()) ids_[node.id] = {&node, nullptr};
    for (auto& c : node.components)
        if (!c.id.empty()) ids_[c.id] = {&node, &c};
    for (auto& child : node.children) Index(child);
}

Resolution ContentData::Find(const std::string& id) const {
    Resolution r;
    auto it = ids_.find(id);
    if (it == ids_.end()) {
        // The flag is read at lookup, so a component marked leftOut after indexing is refused too.
        r.problem = leftOutIds.count(id) ? "\"#" + id + "\" names something that was left out"
                                         : "dangling reference \"#" + id + "\": no node or component has that id";
    } else if (it->second.second && it->second.second->leftOut) {
        r.problem = "\"#" + id + "\" names a component that was left out";
    } else {
        r.node = it->second.first;
        r.component = it->second.second;
    }
    return r;
}

Resolution ContentData::ResolveNode(const std::string& id) const {
    Resolution r = Find(id);
    r.component = nullptr;
    return r;
}

Resolution ContentData::ResolveComponent(const std::string& id, const Accepts& accepts) const {
    Resolution r = Find(id);
    if (!r.problem.empty()) return r;
    if (r.component) {
        // An id that names a component is taken literally: if the type doesn't fit, its siblings
        // are not tried.
        if (!accepts(r.component->type->Probe()))
            r.problem = "\"#" + id + "\" names component " + r.component->type->Name() + ", which this field cannot take";
        return r;
    }
    // For a node's id, the first fitting component in file order wins, skipping those left out.
    for (auto& c : r.node->components) {
        if (!c.leftOut && accepts(c.type->Probe())) {
            r.component = &c;
            return r;
        }
    }
    r.problem = "\"#" + id + "\" names node " + r.node->label + ", which has no component this field can take";
    return r;
}

}  // namespace kl::content
