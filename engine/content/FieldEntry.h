#pragma once
// One described field of a component type, with its value's type erased: the registry keeps
// a list of these per type and the loader drives them.
#include "engine/content/Codec.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace kl::content {

struct FieldEntry {
    std::string name;
    // Reads and checks the file's value into its prepared form; false after logging why.
    std::function<bool(const Value&, std::any&)> read;
    // The references the prepared value makes, for checking them against the file.
    std::function<void(const std::any&, std::vector<RefNeed>&)> needs;
    // Writes the prepared value into one instance of the component.
    std::function<void(Component&, const std::any&, const Targets&)> apply;
};

}  // namespace kl::content
