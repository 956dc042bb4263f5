#pragma once
// Unpredictable identifiers: the device's credential and the backend's player ids.
#include <cstddef>
#include <string>

namespace kl {

// `bytes` random bytes from the system's cryptographic generator, as lower-case hex.
// Throws std::runtime_error when the generator fails.
std::string RandomHex(std::size_t bytes);

// The SHA-256 digest of `text`, as lower-case hex.
std::string Sha256Hex(const std::string& text);

}  // namespace kl
