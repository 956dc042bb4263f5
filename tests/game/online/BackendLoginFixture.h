#pragma once
// A run time with a BackendLogin and every service it needs, each one a test's own: a
// store in a fresh file, a recording backend client, chosen random draws and a device.
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/Store.h"
#include "game/online/BackendLogin.h"
#include "game/online/GameServices.h"
#include "game/online/RandomSource.h"
#include "sdk/backend/DeviceIdentifier.h"
#include "tests/game/online/FakeBackendClient.h"
#include "tests/sdk/backend/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kl {

class FixedRandomSource final : public RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override {
        ++draws;
        askedMin = minInclusive;
        askedMax = maxExclusive;
        return next;
    }
    int next = 4711;
    int draws = 0;
    int askedMin = 0;
    int askedMax = 0;
};

class BackendLoginFixture : public testing::Test {
protected:
    BackendLoginFixture() { runtime.JoinGameServices(&game); }

    BackendLogin& Create() { return runtime.GetScene().CreateNode("Backend").Add<BackendLogin>(); }

    // Created, through its first frame, signed in as "player-1"; the calls it made are
    // cleared from the client.
    BackendLogin& CreateSignedIn() {
        BackendLogin& login = Create();
        runtime.StepFrame();
        client.signIns.at(0).succeed(SignInResult{"player-1", false});
        client.names.clear();
        client.profiles.clear();
        client.signIns.clear();
        return login;
    }

    BackendError Failure(const std::string& message) {
        return MakeBackendError(BackendOperation::GetLeaderboard, BackendErrorKind::ServiceFault,
                                message);
    }

    Runtime runtime{{}, testing_files::FreshFileForThisTest(".store.json")};
    Store& store = runtime.GetStore();
    FakeBackendClient client;
    FixedRandomSource random;
    DeviceIdentity device{"0123456789abcdef0123456789abcdef"};
    GameServices game{client, random, device};
    log::Capture capture;
};

}  // namespace kl
