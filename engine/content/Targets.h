#pragma once
// What references resolve against: the nodes and components a file names by id, in one
// instance of the file (at instantiation) or in the file as read (when checking it).
#include <functional>
#include <string>

namespace kl {
class Component;
class Node;
}  // namespace kl

namespace kl::content {

// Tells whether a component can fill a reference field (is it a T?).
using Accepts = std::function<bool(const Component&)>;

class Targets {
public:
    virtual ~Targets() = default;
    // "#id" names a node, or a component (whose node is meant).
    virtual Node* NodeFor(const std::string& id) const = 0;
    // "#id" names a component that `accepts` takes, or a node: its first such component.
    virtual Component* ComponentFor(const std::string& id, const Accepts& accepts) const = 0;
};

}  // namespace kl::content
