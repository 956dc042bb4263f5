#pragma once
// How one kind of field value goes from the file into a member: read and checked once when
// the file loads (kept as its "prepared" form), then written into every instance.
//   plain values  bool, int, float, std::string, Vec2, Vec3, Color: kept as they are
//   references    Node* and T* for a polymorphic T: kept as the id, resolved per instance
//   assets        std::shared_ptr<T>: loaded once, shared by every instance
#include "engine/content/Targets.h"
#include "engine/content/Value.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace kl::content {

template <class T>
concept PlainKind = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                    std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

template <class T>
concept RefKind = std::is_pointer_v<T> && std::is_polymorphic_v<std::remove_pointer_t<T>> &&
                  !std::is_const_v<std::remove_pointer_t<T>>;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
concept AssetKind = IsSharedPtr<T>::value;

// A reference as the file names it, and what it needs of its target.
struct RefNeed {
    std::string id;
    Accepts accepts;  // empty: a node is wanted
};

template <class T>
struct Codec;

template <PlainKind T>
struct Codec<T> {
    using Prepared = T;
    static bool Read(const Value& v, Prepared& out) { return v.Read(out); }
    static void Needs(const Prepared&, std::vector<RefNeed>&) {}
    static void Apply(const Prepared& p, T& member, const Targets&) { member = p; }
};

// A number that must lie within a range, e.g. a volume from 0 to 1; kept and written as
// any float is.
struct RangedFloatCodec : Codec<float> {
    RangedFloatCodec(float least, float most) : least(least), most(most) {}
    bool Read(const Value& v, Prepared& out) const { return v.ReadWithin(out, least, most); }
    float least;
    float most;
};

template <RefKind T>
struct Codec<T> {
    using Target = std::remove_pointer_t<T>;
    using Prepared = std::string;
    static bool Read(const Value& v, Prepared& out) { return v.ReadRef(out); }
    static Accepts Accept() {
        if constexpr (std::is_same_v<Target, Node>) {
            return {};
        } else {
            return [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
        }
    }
    static void Needs(const Prepared& id, std::vector<RefNeed>& out) {
        if (!id.empty()) out.push_back({id, Accept()});
    }
    static void Apply(const Prepared& id, T& member, const Targets& targets) {
        if (id.empty()) {
            member = nullptr;
        } else if constexpr (std::is_same_v<Target, Node>) {
            member = targets.NodeFor(id);
        } else {
            member = dynamic_cast<T>(targets.ComponentFor(id, Accept()));
        }
    }
};

template <AssetKind T>
struct Codec<T> {
    using Prepared = T;
    static bool Read(const Value& v, Prepared& out) {
        std::shared_ptr<void> any;
        if (!v.ReadAsset(typeid(typename T::element_type), any)) return false;
        out = std::static_pointer_cast<typename T::element_type>(any);
        return true;
    }
    static void Needs(const Prepared&, std::vector<RefNeed>&) {}
    static void Apply(const Prepared& p, T& member, const Targets&) { member = p; }
};

template <class T>
concept ElementKind = PlainKind<T> || RefKind<T> || AssetKind<T>;

}  // namespace kl::content
