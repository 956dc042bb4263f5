#pragma once
// The scene's one link to the hosted services. At creation it registers itself and loads
// the analytics event cap; one frame later it starts the services core, signs the device in
// anonymously, asks for the remote settings and starts analytics. From then on, with the
// player's consent, every stage entry and every cleared run becomes one analytics event, as
// long as the launch's cap allows. Fresh remote settings set the cap (kept for the next
// launch) and the two news texts the screens show, and are handed on to OnGetRemoteConfig.
// Every failure only goes to the log; nothing is retried.
//
// Needs the run time's store and the hosted services (HostedServices.h).
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "sdk/services/RemoteConfig.h"

#include <memory>
#include <string>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class StageEventSource;
class StageSelectUI;
struct ServiceSet;

class AnalyticsManager : public Component {
public:
    // Nested as the remote settings request takes them; neither has a field.
    using userAttributes = UserAttributes;
    using appAttributes = AppAttributes;

    static void Describe(content::Fields<AnalyticsManager>& f);

    AnalyticsManager();
    ~AnalyticsManager() override;

    static AnalyticsManager* Instance() { return instance_; }

    // News of the in-game screen; empty until fresh remote settings arrive.
    const std::string& NewsInConfig() const { return newsInConfig_; }
    // Text of the stage-select screen's demo notice; empty until fresh remote settings
    // arrive, then the remote text or the default one.
    const std::string& DemoNews() const { return demoNews_; }

    void ResetService() {}
    void DestroyService() {}

    // Raised after fresh remote settings have been applied, with those settings.
    Event<const RemoteSettings&> OnGetRemoteConfig;

    // In place of the stage-select screen the content sets, the source whose stage events
    // become analytics events; set before the events are registered.
    void SetStageEvents(StageEventSource* stageEvents) { stageEvents_ = stageEvents; }

    // Handlers of the two stage events: each sends one event while events are registered
    // and the launch's cap allows it.
    void SendEnterStageEvent(int stageIndex);
    void SendCompleteStageCallback(int stageIndex, float completionTime, int starCount);

    int SendEventLimit() const { return sendEventLimit_; }
    int SentEventCount() const { return currentSendedEventCount_; }
    bool EventsRegistered() const { return eventsRegistered_; }

    static constexpr const char* kDefaultDemoNews = "New updates only on mobile version!";

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    Task<> StartServices();
    Task<> InitializeRemoteConfigAsync();
    Task<> InitAnalytics();
    void ApplyRemoteSettings(const ConfigResponse& configResponse);
    void ApplyFreshSettings(const RemoteSettings& settings);
    void RegisterEvents();
    bool MaySend() const;

    ServiceSet& Services() const;

    static AnalyticsManager* instance_;

    StageSelectUI* stageSelectUI = nullptr;  // the content's
    StageEventSource* stageEvents_ = nullptr;
    std::unique_ptr<StageEventSource> screenEvents_;  // those of `stageSelectUI`
    int sendEventLimit_ = 200;
    int currentSendedEventCount_ = 0;
    std::string newsInConfig_;
    std::string defaultDemoNews_ = kDefaultDemoNews;
    std::string demoNews_;
    RemoteConfig* boundConfig_ = nullptr;  // where ApplyRemoteSettings is bound
    std::weak_ptr<const void> boundServices_;
    bool eventsRegistered_ = false;
};

}  // namespace kl
