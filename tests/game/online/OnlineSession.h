#pragma once
// One run of the game's online part, as a process would have it: a run time with a store,
// the online services over a local backend, and a BackendLogin in the scene.
#include "engine/runtime/Runtime.h"
#include "engine/store/Store.h"
#include "game/online/BackendLogin.h"
#include "game/online/OnlineServices.h"
#include "sdk/backend/LocalGameBackend.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kl {

struct OnlineSessionSettings {
    std::optional<std::filesystem::path> storeFile;  // none: the run time's own store
    LocalBackendSettings backend;
    std::optional<std::string> device;  // none: the device-id file
};

class OnlineSession {
public:
    explicit OnlineSession(OnlineSessionSettings settings)
        : runtime_({}, settings.storeFile ? *settings.storeFile : Store::DefaultFile()),
          online_(runtime_, OnlineParts{std::make_unique<LocalGameBackend>(settings.backend),
                                        nullptr, settings.device}),
          login_(runtime_.GetScene().CreateNode("BackendLogin").Add<BackendLogin>()) {}

    Runtime& GetRuntime() { return runtime_; }
    Store& GetStore() { return runtime_.GetStore(); }
    BackendLogin& Login() { return login_; }
    LocalGameBackend& Backend() { return static_cast<LocalGameBackend&>(online_.Client()); }

    // Steps frames until `done` holds; false when it still does not after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            runtime_.StepFrame();
        }
        return done();
    }

    // Signed in, with the name pushed and the profile read.
    bool SignIn() {
        return StepUntil([&] { return login_.PlayerId().has_value(); }) &&
               StepUntil([&] { return Backend().PendingRequests() == 0; });
    }

private:
    Runtime runtime_;  // its store may be another device's, in a file of its own
    OnlineServices online_;
    BackendLogin& login_;
};

}  // namespace kl
