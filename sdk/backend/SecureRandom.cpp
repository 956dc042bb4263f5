/*
 * Gets random bytes and SHA-256 digests from OpenSSL and writes both as hex, throwing when OpenSSL
 * reports failure.
 */
#include "sdk/backend/SecureRandom.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace kl {

namespace {
std::string Hex(const unsigned char* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first, so the byte 0xAF gives "af". The bytes are unsigned, which keeps the
        // shifted index within 0 to 15.
        hex.push_back(digits[data[i] >> 4]);
        hex.push_back(digits[data[i] & 0x0f]);
    }
    return hex;
}
}  // namespace

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> data(bytes);
    if (RAND_bytes(data.data(), static_cast<int>(data.size())) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    return Hex(data.data(), data.size());
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    // Only the first `size` bytes were filled in: 32 for SHA-256, hence 64 digits.
    return Hex(digest, size);
}

}  // namespace kl
