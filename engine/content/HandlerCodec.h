#pragma once
// Event fields set in content: each entry names a component by reference and one of its
// handlers by name; instantiating adds the bound handler to the event.
//   "onClick": {"target": "#menu", "handler": "Menu.OnClickStart"}   (or an array of these)
#include "engine/content/Codec.h"
#include "engine/content/Handlers.h"

#include <string>
#include <utility>
#include <vector>

namespace kl::content {

template <class... Args>
struct HandlerCodec {
    struct Link {
        std::string target;
        std::string handler;
    };
    using Prepared = std::vector<Link>;

    static bool ReadLink(const Value& v, Link& out) {
        if (!v.IsObject()) return v.Fail("expects {\"target\": \"#id\", \"handler\": \"Name\"}, got " + v.Quoted());
        if (!v.Member("target").ReadRef(out.target) || !v.Member("handler").Read(out.handler)) return false;
        if (out.target.empty()) return v.Fail("names no target for handler \"" + out.handler + "\"");
        if (!Handlers::Has<Args...>(out.handler)) return v.Fail("no handler named \"" + out.handler + "\"");
        return true;
    }
    static bool Read(const Value& v, Prepared& out) {
        if (!v.IsArray()) {
            out.resize(1);
            return ReadLink(v, out[0]);
        }
        out.resize(v.Size());
        for (std::size_t i = 0; i < v.Size(); ++i)
            if (!ReadLink(v.At(i), out[i])) return false;
        return true;
    }
    static void Needs(const Prepared& p, std::vector<RefNeed>& out) {
        for (auto& link : p) out.push_back({link.target, Handlers::AcceptsTarget<Args...>(link.handler)});
    }
    static void Apply(const Prepared& p, Event<Args...>& member, const Targets& targets) {
        for (auto& link : p) {
            Component* target = targets.ComponentFor(link.target, Handlers::AcceptsTarget<Args...>(link.handler));
            if (target) member.Add(Handlers::Bind<Args...>(link.handler, *target));
        }
    }
};

}  // namespace kl::content
