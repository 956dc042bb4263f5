#pragma once
// A component type describes its designer-set fields once, in a static member function, so
// that private members are reachable:
//
//   static void Describe(kl::content::Fields<Rope>& f) {
//       f.Field("moveSpeed", &Rope::moveSpeed);            // bool, int, float, std::string, Vec2, Vec3, Color
//       f.Enum("easeType", &Rope::easeType, {{"Linear", Ease::Linear}, {"OutBack", Ease::OutBack}});
//       f.Ref("controlledTransform", &Rope::controlledTransform);  // Node* or T*, "#id" in the file
//       f.Asset("sprite", &Rope::sprite);                  // std::shared_ptr<T>, a path under content/
//       f.Array("timeThresholds", &Rope::timeThresholds);  // std::vector<K> or std::array<K, N> of the above
//   }
//
// Fields the file leaves out keep the constructor's defaults.
#include "engine/content/ArrayCodec.h"
#include "engine/content/EnumCodec.h"
#include "engine/content/FieldEntry.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kl::content {

template <class C>
class Fields {
public:
    template <PlainKind M>
    void Field(std::string name, M C::*member) {
        Add(std::move(name), member, Codec<M>{});
    }

    template <class E>
        requires std::is_enum_v<E>
    void Enum(std::string name, E C::*member, std::vector<std::pair<std::string, std::type_identity_t<E>>> names) {
        Add(std::move(name), member, EnumCodec<E>{std::move(names)});
    }
    // An array of enums, each written by name.
    template <ArrayKind A>
        requires std::is_enum_v<typename ArrayTraits<A>::Element>
    void Enum(std::string name, A C::*member,
              std::vector<std::pair<std::string, typename ArrayTraits<A>::Element>> names) {
        using E = typename ArrayTraits<A>::Element;
        Add(std::move(name), member, ArrayCodec<A, EnumCodec<E>>{EnumCodec<E>{std::move(names)}});
    }

    template <RefKind M>
    void Ref(std::string name, M C::*member) {
        Add(std::move(name), member, Codec<M>{});
    }

    template <class T>
    void Asset(std::string name, std::shared_ptr<T> C::*member) {
        Add(std::move(name), member, Codec<std::shared_ptr<T>>{});
    }

    template <ArrayKind A>
        requires ElementKind<typename ArrayTraits<A>::Element>
    void Array(std::string name, A C::*member) {
        Add(std::move(name), member, ArrayCodec<A, Codec<typename ArrayTraits<A>::Element>>{});
    }

    std::vector<FieldEntry>& Entries() { return entries_; }

private:
    template <class M, class K>
    void Add(std::string name, M C::*member, K codec) {
        using P = typename K::Prepared;
        FieldEntry entry;
        entry.name = std::move(name);
        entry.read = [codec](const Value& v, std::any& out) {
            P prepared{};
            if (!codec.Read(v, prepared)) return false;
            out = std::move(prepared);
            return true;
        };
        entry.needs = [codec](const std::any& p, std::vector<RefNeed>& out) {
            codec.Needs(std::any_cast<const P&>(p), out);
        };
        entry.apply = [codec, member](Component& c, const std::any& p, const Targets& targets) {
            codec.Apply(std::any_cast<const P&>(p), static_cast<C&>(c).*member, targets);
        };
        entries_.push_back(std::move(entry));
    }

    std::vector<FieldEntry> entries_;
};

}  // namespace kl::content
