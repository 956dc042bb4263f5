/*
 * Starts the hosted services as a chain of tasks and turns stage events into analytics events
 * under a cap. StartServices runs the remote settings step and then the analytics step; a failure
 * in the first is logged there and does not stop the second. RegisterEvents binds the two senders,
 * which both ask MaySend and share one counter. Fresh settings come in through ApplyRemoteSettings
 * at their own time, so the cap can change before or after events are registered.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/content/Fields.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "game/online/GameServices.h"
#include "game/services/ServiceCall.h"
#include "game/screens/StageSelectUI.h"
#include "game/services/ServiceSet.h"
#include "game/services/StageEventSource.h"

#include <exception>
#include <stdexcept>

namespace kl {

namespace {
// One name serves both the local store and the remote settings entry.
constexpr const char* kSendEventLimitKey = "SendEventLimit";
constexpr int kDefaultSendEventLimit = 200;
}  // namespace

AnalyticsManager* AnalyticsManager::instance_ = nullptr;

void AnalyticsManager::Describe(content::Fields<AnalyticsManager>& f) {
    f.Ref("stageSelectUI", &AnalyticsManager::stageSelectUI);
}

AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::OnCreate() {
    instance_ = this;
    // This is the cap an earlier launch stored, or 200 when none is stored; it applies until fresh
    // settings arrive.
    sendEventLimit_ = GetScene().GetServices().store.GetInt(kSendEventLimitKey, kDefaultSendEventLimit);
    log::Info("Load SendEventLimit : {}", sendEventLimit_);
    // Started here, not awaited: the chain goes on from the frame loop, and a fault that ends
    // it is reported as an unobserved task fault.
    StartServices().Forget();
}

void AnalyticsManager::OnDestroyed() {
    // At the game's exit the services may be gone before the scene; then nothing holds
    // the handler any more.
    if (boundConfig_ && !boundServices_.expired()) {
        // Remove gets the same object and method pair that was added, which identifies the handler
        // to take off.
        boundConfig_->FetchCompleted().Remove(Bind(this, &AnalyticsManager::ApplyRemoteSettings));
    }
    // Cleared only if it still points here, so that destroying an older manager does not
    // unregister a newer one.
    if (instance_ == this) instance_ = nullptr;
}

ServiceSet& AnalyticsManager::Services() const {
    ServiceSet* set = GetScene().GetServices().Game().hosted;
    if (!set) throw std::runtime_error("the scene offers no hosted services");
    return *set;
}

// The chain's tasks go on from the frame loop, so each one checks after every wait that
// the component is still there, by a token kept in the task itself.

Task<> AnalyticsManager::StartServices() {
    const auto life = LifeToken();
    // The frame's wait lets components created alongside this one bind to OnGetRemoteConfig first.
    co_await NextFrame();
    if (life.expired()) co_return;
    co_await InitializeRemoteConfigAsync();
    if (life.expired()) co_return;
    co_await InitAnalytics();
}

Task<> AnalyticsManager::InitializeRemoteConfigAsync() {
    const auto life = LifeToken();
    try {
        ServiceSet& services = Services();
        // The completion callback is what lets the waiting task go on; the component may be
        // destroyed during that wait, hence the token check before any member is used.
        co_await CallService([&](ServiceCompletion done) { services.core.Initialize(std::move(done)); });
        if (life.expired()) co_return;
        if (!services.authentication.IsSignedIn()) {
            co_await CallService([&](ServiceCompletion done) {
                services.authentication.SignInAnonymously(std::move(done));
            });
            if (life.expired()) co_return;
        }
        // The handler is bound before the fetch starts, so that a quick answer finds it. The two
        // members set next let OnDestroyed unbind it, and the weak pointer tells whether the
        // services still exist by then.
        services.remoteConfig.FetchCompleted().Add(Bind(this, &AnalyticsManager::ApplyRemoteSettings));
        boundConfig_ = &services.remoteConfig;
        boundServices_ = services.alive;
        services.remoteConfig.FetchConfigs(userAttributes{}, appAttributes{});
    } catch (const std::exception& fault) {
        log::Warn("Remote configuration service failed to start because of a network error: {}",
                  fault.what());
    }
}

Task<> AnalyticsManager::InitAnalytics() {
    const auto life = LifeToken();
    ServiceSet& services = Services();
    // The core is initialised here as well, so this step does not depend on the remote settings
    // step having got that far.
    co_await CallService([&](ServiceCompletion done) { services.core.Initialize(std::move(done)); });
    if (life.expired()) co_return;
    // The answer is shared between this task and the callback, so it stays valid for the callback
    // even if the task has ended.
    auto answer = std::make_shared<ConsentAnswer>();
    try {
        co_await CallService([&](ServiceCompletion done) {
            services.analytics.CheckForRequiredConsents(
                [answer, done = std::move(done)](const std::optional<ServiceError>& error,
                                                 const ConsentAnswer& given) {
                    *answer = given;
                    // The answer is stored before this call, because the call lets the task go on
                    // and read it.
                    done(error);
                });
        });
    } catch (const ServiceFault& fault) {
        // Only a failed consent check ends quietly here. Other service faults go on to
        // StartServices and end the chain as an unobserved fault.
        if (fault.Error().kind != ServiceErrorKind::ConsentCheck) throw;
        log::Info("Analytics consent check failed: ConsentCheckException: {}", fault.what());
        co_return;
    }
    if (life.expired()) co_return;
    // Without the player's consent no event is recorded, so none is registered either.
    if (answer->state != ConsentState::Granted) {
        log::Info("Analytics consent is {}; no analytics events in this launch.",
                  ConsentStateName(answer->state));
        co_return;
    }
    log::Info("Analytics started.");
    RegisterEvents();
}

void AnalyticsManager::RegisterEvents() {
    log::Info("Register analytics events.");
    try {
        // A source set by code takes precedence. Otherwise one is made from the stage-select
        // screen: screenEvents_ owns it and stageEvents_ only points to it.
        if (!stageEvents_ && stageSelectUI) {
            screenEvents_ = StageEventsOf(*stageSelectUI);
            stageEvents_ = screenEvents_.get();
        }
        if (!stageEvents_) throw std::runtime_error("no stage-select screen");
        stageEvents_->EnterStageCallback().Add(Bind(this, &AnalyticsManager::SendEnterStageEvent));
        stageEvents_->CompleteStageSuccessCallback().Add(
            Bind(this, &AnalyticsManager::SendCompleteStageCallback));
        // Set only once both handlers are bound. If binding fails halfway, the flag stays false
        // and MaySend holds back the handler that was already added.
        eventsRegistered_ = true;
    } catch (const std::exception&) {
        log::Warn("Register analytics event failed.");
    }
}

// Only settings fetched in this session are applied. Cached ones change nothing and raise no
// event, though a cap taken from them earlier has already been read from the store in OnCreate.
void AnalyticsManager::ApplyRemoteSettings(const ConfigResponse& configResponse) {
    switch (configResponse.origin) {
        case ConfigOrigin::Default:
            log::Info("No settings loaded this session; using default values.");
            return;
        case ConfigOrigin::Cached:
            log::Info("No settings loaded this session; using cached values from a previous session.");
            return;
        case ConfigOrigin::Remote:
            log::Info("New settings loaded this session; update values accordingly.");
            ApplyFreshSettings(Services().remoteConfig.AppSettings());
            return;
    }
}

void AnalyticsManager::ApplyFreshSettings(const RemoteSettings& settings) {
    // Settings without a cap keep the one in force: storing 0 for them would let a single
    // event through in every later launch.
    if (auto limit = settings.FindInt(kSendEventLimitKey)) {
        // The new cap holds at once and is stored for the next launch. The count of events sent is
        // not reset: after 50 events, a cap lowered to 40 stops further sending.
        sendEventLimit_ = *limit;
        GetScene().GetServices().store.SetInt(kSendEventLimitKey, sendEventLimit_);
    }
    newsInConfig_ = settings.GetString("NewsInConfig", "");
    // Unlike the cap, the two texts do not keep their old values when an entry is missing: the
    // news becomes empty and the demo notice takes its default.
    demoNews_ = settings.GetString("DemoNews", defaultDemoNews_);
    log::Info("Set SendEventLimit : {}", sendEventLimit_);
    // Raised last, so that listeners already see the new cap and texts when they read them from
    // this manager.
    OnGetRemoteConfig.Raise(settings);
}

// With a cap of 2, a stage entry (0 < 2) and a cleared run (1 < 2) are sent, and the next event of
// either kind (2 < 2 fails) is dropped.
bool AnalyticsManager::MaySend() const {
    // A cap of N lets N events through in a launch, both kinds together.
    return eventsRegistered_ && currentSendedEventCount_ < sendEventLimit_;
}

void AnalyticsManager::SendEnterStageEvent(int stageIndex) {
    if (!MaySend()) return;
    Services().analytics.RecordEvent("enterStage", {{"stage", stageIndex}});
    log::Info("(Analytics)SendEnterStageEvent : {}", stageIndex);
    // Counted after the recording call, so an event whose recording throws does not use up the
    // cap.
    ++currentSendedEventCount_;
}

void AnalyticsManager::SendCompleteStageCallback(int stageIndex, float completionTime, int starCount) {
    // Draws on the same count as the stage entries, so many entries can leave no room for
    // completions.
    if (!MaySend()) return;
    Services().analytics.RecordEvent(
        "completeStage", {{"stage", stageIndex}, {"completionTime", completionTime}, {"starCount", starCount}});
    log::Info("(Analytics)SendCompleteStageEvent : {}", stageIndex);
    ++currentSendedEventCount_;
}

}  // namespace kl
