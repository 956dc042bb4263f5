#pragma once
// A run time with the local hosted services on files of the test's own, a store of its own
// and a stand-in for the stage-select screen's two stage events.
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/Store.h"
#include "game/online/OnlineServices.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HostedServices.h"
#include "sdk/services/LocalServicesCore.h"
#include "tests/game/online/FakeBackendClient.h"
#include "tests/game/services/FakeStageSelect.h"
#include "tests/sdk/services/ServicesTestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <vector>

namespace kl {

// One launch: a run time, its store, the services and the manager, on files in `folder`.
struct ServicesWorld {
    explicit ServicesWorld(std::filesystem::path folder, RuntimeOptions screen = {})
        : folder(std::move(folder)), runtime(screen, this->folder / "store.json") {
        std::filesystem::create_directories(this->folder);
        parts.settings.latencySeconds = 0.0;
        parts.settings.consent = ConsentState::Granted;
        parts.settings.adLoadLatencySeconds = 0.0;
        parts.remoteConfigFiles = {this->folder / "remote-config.json", this->folder / "override.json",
                                   this->folder / "cache.json"};
        parts.playerFile = this->folder / "player";
        parts.analyticsFile = this->folder / "events.jsonl";
    }
    ~ServicesWorld() {
        // The scene's components go before the services they use, as at a scene change.
        if (manager) runtime.GetScene().Destroy(manager->GetNode());
        runtime.StepFrame();
    }

    void WriteRemote(const std::string& json) { services_test::Write(parts.remoteConfigFiles.operatorFile, json); }

    HostedServices& StartServices() {
        if (!services) services = std::make_unique<HostedServices>(runtime, std::move(parts));
        return *services;
    }

    // Starts the services and creates the manager; its first frame is still to come.
    AnalyticsManager& Create(bool withStageSelect = true) {
        StartServices();
        manager = &runtime.GetScene().CreateNode("Analytics").Add<AnalyticsManager>();
        if (withStageSelect) manager->SetStageEvents(&stageSelect);
        return *manager;
    }

    // Created and through its start-up chain.
    AnalyticsManager& CreateStarted() {
        Create();
        runtime.StepFrames(10);
        return *manager;
    }

    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> lines;
        std::istringstream text(services_test::Read(folder / "events.jsonl"));
        for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::filesystem::path folder;
    Runtime runtime{RuntimeOptions{}, folder / "store.json"};
    Store& store = runtime.GetStore();
    // The hosted services join the game's services, which the online ones bring.
    OnlineServices online{runtime, OnlineParts{std::make_unique<FakeBackendClient>(), nullptr, "device"}};
    ServicesParts parts;
    std::unique_ptr<HostedServices> services;
    FakeStageSelect stageSelect;
    AnalyticsManager* manager = nullptr;
};

class ServicesFixture : public testing::Test {
protected:
    // A further launch for a table case, on files of its own.
    std::unique_ptr<ServicesWorld> Launch(const std::string& name) {
        capture.Clear();
        return std::make_unique<ServicesWorld>(services_test::FreshPath("-" + name));
    }

    log::Capture capture;
    int caseNumber = 0;
};

}  // namespace kl
