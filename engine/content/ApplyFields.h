#pragma once
// Sets a component's described fields from a JSON object, checked and written as the content
// loader does, for code that builds components by hand (tests, tools) yet wants each field's
// name and kind as a file gives them:
//   content::ApplyFields(spike, {{"startPoint", "#a"}, {"reverse", true}}, {.nodes = {{"a", &a}}});
#include "engine/content/Fields.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace kl::content {

struct FieldSources {
    // What "#id" references name: a node, or (for a component field) the first fitting
    // component on it.
    std::map<std::string, Node*> nodes;
    // Where asset paths load from; none: an asset field is refused.
    AssetSource* assets = nullptr;
};

// False, after the loader's error line, when a field is unknown or its value does not fit;
// the fields before it are set.
bool ApplyFields(const std::vector<FieldEntry>& fields, Component& component, const nlohmann::json& values,
                 const FieldSources& sources = {});

template <class C>
bool ApplyFields(C& component, const nlohmann::json& values, const FieldSources& sources = {}) {
    return ApplyFields(DescribedFields<C>(), component, values, sources);
}

}  // namespace kl::content
