// The store file's decoder on any bytes: it throws or gives values, and what it gives
// writes back as text that reads back the same.
#include "engine/store/StoreFormat.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

bool SameBits(const kl::StoreValue& a, const kl::StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0 || (*fa != *fa && fb != fb);  // NaN keeps no payload
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kl::fuzz::PrepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    kl::DecodedStore decoded;
    try {
        decoded = kl::DecodeStore(kl::fuzz::Text(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    const kl::DecodedStore again = kl::DecodeStore(kl::EncodeStore(decoded.values));
    if (!again.rejected.empty() || again.values.size() != decoded.values.size()) std::abort();
    for (const auto& [key, value] : decoded.values) {
        const auto found = again.values.find(key);
        if (found == again.values.end() || !SameBits(value, found->second)) std::abort();
    }
    return 0;
}
