/*
 * Turns the JSON of a content file into a ContentTemplate, from disk or from text, and logs
 * whatever it has to drop. A Reader first walks the tree and reads nodes, components and field
 * values, dropping a bad component alone but a bad node with everything beneath it. Only when the
 * whole tree is known are the ids indexed and the references checked, since a reference may point
 * forward in the file. The reading methods share one running position, where_, which names the
 * spot in each message and must be kept up to date as they descend.
 */
#include "engine/content/Loader.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <optional>

namespace kl::content {

namespace {

using nlohmann::json;

const char* const kNodeLeftOut = "the node is left out";
const char* const kComponentLeftOut = "the component is left out";
// Reading, building and tearing down a tree recurse once per level; no scene of the game
// nests nearly this deep, and a file that does is refused before the stack runs out.
constexpr int kMaxNodeDepth = 64;

// Box2D works in floats: this far out a pose has too few digits left to simulate, and a body
// there blows the simulation up. No scene of the game comes anywhere near.
constexpr float kFarthest = 1e5f;

// The test is written as a negated <= so that NaN, for which each comparison is false, is refused
// too; 100000 itself still passes.
bool WithinReach(const Value& v, Vec3 p) {
    for (float c : {p.x, p.y, p.z})
        if (!(std::abs(c) <= kFarthest)) return v.Fail("expects coordinates from -100000 to 100000, got " + v.Quoted());
    return true;
}

// One pass over one file: reads the tree, leaving out what is bad, then checks references.
class Reader {
public:
    // A Reader serves one document: the claimed ids and left-out sources pile up during Read and
    // are not reset.
    Reader(const Registry& registry, AssetSource* assets, std::string file) : registry_(registry), assets_(assets) {
        where_.file = std::move(file);
    }

    std::optional<ContentData> Read(const json& document);

private:
    void ReadNodeList(const json& list, const std::string& parentPath, std::vector<NodeData>& out);
    std::optional<NodeData> ReadNode(const json& source, const std::string& path);
    bool ReadNodeKeys(const json& source, NodeData& node);
    std::optional<ComponentData> ReadComponent(const json& source, std::size_t index);
    bool ReadFields(const json& fields, ComponentData& component);
    bool ClaimId(const std::string& id);
    void NoteLeftOutIds(const json& source, ContentData& data);
    void CheckReferences(ContentData& data);
    bool CheckComponent(const ContentData& data, const ComponentData& component);
    // Leaves `field` set in where_ after it returns, so a caller must clear it before reporting
    // something about the node or component as a whole.
    Value At(const json& value, const std::string& field) {
        where_.field = field;
        return Value(value, where_, assets_);
    }

    const Registry& registry_;
    AssetSource* assets_;
    Where where_;
    // Nodes and components claim ids from this one set, so a component cannot reuse a node's id.
    std::set<std::string> ids_;
    // These point into the caller's document, which must stay alive and unchanged until Read
    // returns.
    std::vector<const json*> leftOut_;  // sources of left-out nodes and components
    int depth_ = 0;                      // nodes around the list being read
};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

std::string WithId(const std::string& text, const std::string& id) {
    return id.empty() ? text : text + " (#" + id + ")";
}

// Returns nothing only when the document has the wrong shape or no top-level node survives; lesser
// faults are logged and the rest is kept.
std::optional<ContentData> Reader::Read(const json& document) {
    // The order of the tests matters: [] on a const json object must not be given a key that is
    // absent.
    if (!document.is_object() || !document.contains("nodes") || !document["nodes"].is_array()) {
        log::Error("{}: expects an object with a \"nodes\" array", where_.file);
        return std::nullopt;
    }
    ContentData data;
    data.file = where_.file;
    ReadNodeList(document["nodes"], "", data.roots);
    // Waits until the whole tree is read, because NoteLeftOutIds compares with the complete set of
    // claimed ids.
    for (const json* source : leftOut_) NoteLeftOutIds(*source, data);
    // ContentTemplate::Build returns the first root, so data without roots must not get past this
    // point.
    if (data.roots.empty()) {
        log::Error("{}: no node could be loaded", where_.file);
        return std::nullopt;
    }
    data.IndexIds();
    CheckReferences(data);
    return data;
}

void Reader::ReadNodeList(const json& list, const std::string& parentPath, std::vector<NodeData>& out) {
    // The top-level list is read at depth 0, so nodes on levels 1 to 64 are kept; a children list
    // on a level 64 node is refused here, while that node itself stays.
    if (depth_ == kMaxNodeDepth) {
        where_ = Where{where_.file, Quote(parentPath), "", "children", "the children are left out"};
        where_.Error("nested deeper than " + std::to_string(kMaxNodeDepth) + " nodes");
        for (const json& child : list) leftOut_.push_back(&child);
        return;
    }
    ++depth_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Builds the path shown in messages: a child named "b" under "a" becomes "a/b", and the
        // third child without a usable name becomes "a/[2]".
        std::string path = parentPath + (parentPath.empty() ? "" : "/");
        std::string name = list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string()
                               ? list[i]["name"].get<std::string>()
                               : "[" + std::to_string(i) + "]";
        if (auto node = ReadNode(list[i], path + name)) {
            out.push_back(std::move(*node));
        } else {
            leftOut_.push_back(&list[i]);
        }
    }
    --depth_;
}

// Everything that can refuse the node happens before its components and children are read, so a
// refused node has claimed no ids for itself or its subtree.
std::optional<NodeData> Reader::ReadNode(const json& source, const std::string& path) {
    where_ = Where{where_.file, Quote(path), "", "", kNodeLeftOut};
    if (!source.is_object()) {
        where_.Error("expects an object, got " + source.dump());
        return std::nullopt;
    }
    NodeData node;
    // The id is read ahead of the other keys so that their complaints can carry it, as in "a/b"
    // (#door).
    if (source.contains("id") && !At(source["id"], "id").Read(node.id)) return std::nullopt;
    where_.node = node.label = WithId(Quote(path), node.id);
    if (!ReadNodeKeys(source, node)) return std::nullopt;
    if (!node.id.empty() && !ClaimId(node.id)) return std::nullopt;
    where_.field.clear();
    if (source.contains("components")) {
        // ReadNodeKeys has already established that this is an array, as it has for "children"
        // below.
        const json& list = source["components"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Reset for each component, since the previous one left its own label and field
            // behind.
            where_ = Where{where_.file, node.label, "", "", kComponentLeftOut};
            if (auto component = ReadComponent(list[i], i)) {
                node.components.push_back(std::move(*component));
            } else {
                leftOut_.push_back(&list[i]);
            }
        }
    }
    // Comes last because reading the children overwrites where_ with their positions.
    if (source.contains("children")) ReadNodeList(source["children"], path, node.children);
    return node;
}

// A value of the wrong kind refuses the whole node, while an unknown key only earns a warning.
bool Reader::ReadNodeKeys(const json& source, NodeData& node) {
    // The default name is the id, or "Node" without one; a "name" key replaces it in the loop.
    node.name = source.contains("id") ? node.id : "Node";
    for (auto& [key, value] : source.items()) {
        Value v = At(value, key);
        bool ok = true;
        if (key == "id") {
        } else if (key == "name") {
            ok = v.Read(node.name);
        } else if (key == "active") {
            ok = v.Read(node.active);
        } else if (key == "position") {
            ok = v.Read(node.position) && WithinReach(v, node.position);
        } else if (key == "rotation") {
            ok = v.Read(node.rotation);
        } else if (key == "scale") {
            ok = v.Read(node.scale);
        } else if (key == "components" || key == "children") {
            ok = v.IsArray() || v.Fail("expects an array, got " + v.Quoted());
        } else {
            v.Warn("unknown key");
        }
        if (!ok) return false;
    }
    return true;
}

std::optional<ComponentData> Reader::ReadComponent(const json& source, std::size_t index) {
    // The label sharpens as more is learned: "[2]" by position, then the type name, then the type
    // name with its id.
    where_.component = "[" + std::to_string(index) + "]";
    if (!source.is_object() || !source.contains("type") || !source["type"].is_string()) {
        where_.Error("expects an object with a \"type\" string");
        return std::nullopt;
    }
    ComponentData component;
    std::string typeName = source["type"].get<std::string>();
    where_.component = typeName;
    component.type = registry_.Find(typeName);
    if (component.type == nullptr) {
        where_.Error("unknown component type");
        return std::nullopt;
    }
    if (source.contains("id") && !At(source["id"], "id").Read(component.id)) return std::nullopt;
    where_.component = component.label = WithId(typeName, component.id);
    for (auto& [key, value] : source.items()) {
        Value v = At(value, key);
        if (key == "enabled") {
            if (!v.Read(component.enabled)) return std::nullopt;
        } else if (key == "fields") {
            if (!v.IsObject()) {
                v.Fail("expects an object, got " + v.Quoted());
                return std::nullopt;
            }
        } else if (key != "type" && key != "id") {
            v.Warn("unknown key");
        }
    }
    // Runs after the loop, which has made sure that "fields" is an object.
    if (source.contains("fields") && !ReadFields(source["fields"], component)) return std::nullopt;
    where_.field.clear();
    // Claiming is the last step that can fail, so a component refused for a bad field does not
    // hold on to its id.
    if (!component.id.empty() && !ClaimId(component.id)) return std::nullopt;
    return component;
}

// nlohmann::json keeps object keys sorted, so values are stored, and later applied to an instance,
// in alphabetical order rather than in the order written.
bool Reader::ReadFields(const json& fields, ComponentData& component) {
    for (auto& [key, value] : fields.items()) {
        Value v = At(value, key);
        const FieldEntry* entry = component.type->FindField(key);
        if (entry == nullptr) {
            v.Warn("no such field on " + component.type->Name());
            continue;
        }
        std::any prepared;
        if (!entry->read(v, prepared)) return false;
        // The value stays paired with its entry because only that entry's needs and apply know
        // which type to cast the std::any back to. The entry is kept by pointer and must outlive
        // the data.
        component.values.emplace_back(entry, std::move(prepared));
    }
    return true;
}

bool Reader::ClaimId(const std::string& id) {
    // The first to claim an id keeps it and the later one is left out; a node claims before its
    // components, and they before its children.
    if (ids_.insert(id).second) return true;
    where_.Error("the id \"" + id + "\" is already used in this file");
    return false;
}

// Remembers the ids under a left-out node or component, so a reference to them says so.
void Reader::NoteLeftOutIds(const json& source, ContentData& data) {
    // An explicit stack is used because a left-out subtree may be nested deeper than
    // kMaxNodeDepth, and recursion would follow it all the way down.
    std::vector<const json*> stack{&source};
    while (!stack.empty()) {
        const json& item = *stack.back();
        stack.pop_back();
        if (!item.is_object()) continue;
        if (item.contains("id") && item["id"].is_string()) {
            std::string id = item["id"].get<std::string>();
            // An id that a kept entry owns is skipped: if two nodes say "door", the second is left
            // out, yet "#door" still means the first.
            if (!ids_.count(id)) data.leftOutIds.insert(id);
        }
        for (const char* list : {"components", "children"})
            if (item.contains(list) && item[list].is_array())
                for (auto& inner : item[list]) stack.push_back(&inner);
    }
}

// Leaving out a component can leave others' references dangling: repeat until none changes.
void Reader::CheckReferences(ContentData& data) {
    // Say A refers to B, B to a missing id, and A is visited first: pass one drops B, pass two
    // drops A, pass three changes nothing and ends. Flags are never taken back, so the loop must
    // finish.
    bool changed = true;
    while (changed) {
        changed = false;
        std::vector<NodeData*> stack;
        for (auto& root : data.roots) stack.push_back(&root);
        while (!stack.empty()) {
            NodeData* node = stack.back();
            stack.pop_back();
            for (auto& child : node->children) stack.push_back(&child);
            where_ = Where{where_.file, node->label, "", "", kComponentLeftOut};
            for (auto& component : node->components) {
                if (component.leftOut || CheckComponent(data, component)) continue;
                // Flagged rather than erased, so neighbouring entries keep their addresses;
                // ContentTemplate::BuildNode skips flagged components.
                component.leftOut = true;
                changed = true;
            }
        }
    }
}

// Stops at the first reference that fails, so a component logs one bad reference even if it has
// several.
bool Reader::CheckComponent(const ContentData& data, const ComponentData& component) {
    where_.component = component.label;
    for (auto& [entry, value] : component.values) {
        std::vector<RefNeed> needs;
        entry->needs(value, needs);
        for (auto& need : needs) {
            // A need without an `accepts` function asks for a node; with one, it asks for a
            // component which that function takes.
            Resolution r = need.accepts ? data.ResolveComponent(need.id, need.accepts) : data.ResolveNode(need.id);
            if (r.problem.empty()) continue;
            where_.field = entry->name;
            where_.Error(r.problem);
            where_.field.clear();
            return false;
        }
    }
    return true;
}

}  // namespace

Loader::Loader(const Registry& registry, AssetSource* assets, std::filesystem::path root)
    : registry_(registry), assets_(assets), root_(std::move(root)) {}

// Gives null on failure, after logging. The path is checked before it is joined to root_, since
// joining an absolute path would discard the root.
std::shared_ptr<const ContentTemplate> Loader::Load(const std::string& path) const {
    std::string why;
    if (!IsContentPath(path, why)) {
        log::Error("{}: the content path {}", path, why);
        return nullptr;
    }
    auto document = ReadJsonFile(root_, path);
    return document ? Build(*document, path) : nullptr;
}

// Opens no file: `file` is just the name used in messages and kept as the template's File().
std::shared_ptr<const ContentTemplate> Loader::Parse(const std::string& text, const std::string& file) const {
    auto document = ParseJson(text, file);
    return document ? Build(*document, file) : nullptr;
}

// Creates a new Reader each time, so loads share no ids or positions and can be repeated on the
// same Loader.
std::shared_ptr<const ContentTemplate> Loader::Build(const nlohmann::json& document, const std::string& file) const {
    Reader reader(registry_, assets_, file);
    std::optional<ContentData> data;
    try {
        data = reader.Read(document);
    } catch (...) {
        // Checking a reference makes an instance of the component type it names; a type
        // whose constructor fails stops this file, not the caller's frame.
        log::Error("{}: cannot be loaded: {}", file, DescribeFault(std::current_exception()));
        return nullptr;
    }
    if (!data) return nullptr;
    return std::make_shared<const ContentTemplate>(std::move(*data));
}

}  // namespace kl::content
