#pragma once
// Enum fields are written by name in content files ("Linear", "OutBack"); each field lists
// the names its enum takes.
#include "engine/content/Codec.h"

#include <string>
#include <utility>
#include <vector>

namespace kl::content {

template <class E>
struct EnumCodec {
    using Prepared = E;
    std::vector<std::pair<std::string, E>> names;

    bool Read(const Value& v, Prepared& out) const {
        std::string name;
        if (!v.Read(name)) return false;
        for (auto& [n, value] : names) {
            if (n == name) {
                out = value;
                return true;
            }
        }
        std::string known;
        for (auto& entry : names) known += (known.empty() ? "" : ", ") + entry.first;
        return v.Fail("\"" + name + "\" is not one of " + known);
    }
    static void Needs(const Prepared&, std::vector<RefNeed>&) {}
    static void Apply(const Prepared& p, E& member, const Targets&) { member = p; }
};

}  // namespace kl::content
