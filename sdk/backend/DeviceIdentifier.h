#pragma once
// The identifier this device signs in to the game backend with: 32 random hex digits, made
// once and kept in a file of the user's data directory, readable by the user alone. It is
// the player's only credential, so it is never logged, shown or put in an error report.
#include <filesystem>
#include <string>

namespace kl {

// DataDirectory() / "device-id".
std::filesystem::path DeviceIdentifierFile();

// The identifier kept in `file`; when there is none yet, a new one, kept there. A file that
// cannot be read or holds something else is renamed aside (`file`.broken-<time>), logged,
// and replaced by a new identifier. When that cannot be done, or a new one cannot be kept,
// this logs why and returns a fresh identifier for this run only.
std::string LoadOrMakeDeviceIdentifier(const std::filesystem::path& file = DeviceIdentifierFile());

// 32 lower-case hex digits.
bool IsDeviceIdentifier(const std::string& text);

// The identifier as a scene service, so that tests can sign in as several devices.
struct DeviceIdentity {
    std::string identifier;
};

}  // namespace kl
