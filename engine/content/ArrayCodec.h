/*
 * Builds an array codec out of the codec for one element. Read checks the JSON array and prepares
 * each element, Needs gathers the references inside, and Apply writes the prepared elements into a
 * member. ArrayTraits tells the two array kinds apart at compile time.
 */
#pragma once
// Array fields: std::vector<T> of any length, std::array<T, N> of exactly N, where T is any
// kind a single field can be (references and assets included).
#include "engine/content/Codec.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kl::content {

template <class T>
struct ArrayTraits {
    static constexpr bool isArray = false;
};
template <class T>
struct ArrayTraits<std::vector<T>> {
    static constexpr bool isArray = true;
    static constexpr bool fixed = false;
    // Not a length limit: size is compared only when fixed is true.
    static constexpr std::size_t size = 0;
    using Element = T;
};
template <class T, std::size_t N>
struct ArrayTraits<std::array<T, N>> {
    static constexpr bool isArray = true;
    static constexpr bool fixed = true;
    static constexpr std::size_t size = N;
    using Element = T;
};

template <class A>
concept ArrayKind = ArrayTraits<A>::isArray;

// `Each` is the codec of one element.
template <ArrayKind A, class Each>
struct ArrayCodec {
    using Traits = ArrayTraits<A>;
    using Prepared = std::vector<typename Each::Prepared>;
    Each each;

    bool Read(const Value& v, Prepared& out) const {
        if (!v.IsArray()) return v.Fail("expects an array, got " + v.Quoted());
        // A std::array<float, 3> given two values fails here, while a vector takes any count, zero
        // included.
        if (Traits::fixed && v.Size() != Traits::size)
            return v.Fail("expects " + std::to_string(Traits::size) + " values, got " +
                          std::to_string(v.Size()));
        // Replaces whatever out held; if an element then fails, out is left partly filled and must
        // not be applied.
        out.assign(v.Size(), typename Each::Prepared{});
        for (std::size_t i = 0; i < v.Size(); ++i)
            if (!each.Read(v.At(i), out[i])) return false;
        return true;
    }
    void Needs(const Prepared& p, std::vector<RefNeed>& out) const {
        for (auto& element : p) each.Needs(element, out);
    }
    void Apply(const Prepared& p, A& member, const Targets& targets) const {
        // Drops or adds elements so that the member matches the file, whatever its defaults were.
        // A std::array has no resize, hence the compile-time test; Read has already made its count
        // equal N.
        if constexpr (!Traits::fixed) member.resize(p.size());
        for (std::size_t i = 0; i < p.size(); ++i) each.Apply(p[i], member[i], targets);
    }
};

}  // namespace kl::content
