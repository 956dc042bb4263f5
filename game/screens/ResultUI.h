#pragma once
// The screen after every run, cleared or failed. It shows the stage, the outcome, the time
// and the stars won, plays the outcome sound and the result music, submits a cleared run's
// time and then shows the stage's online leaderboard a page at a time. Its three buttons
// lead to the next stage, to the same stage again or back to the stage-select screen.
//
// One time budget, `waitLeaderboardResultTime`, counted from the start of the leaderboard
// routine, covers the whole of it: the wait for the submission's confirmation, the 1 s
// pause after it, the flag atlas load and the wait for the leaderboard. An unconfirmed
// submission fetches nothing. The routine subscribes to each backend event just before its
// request and unsubscribes after its wait, so an answer that comes later changes nothing;
// a leaderboard of another stage, answering an earlier opening, is not taken either.
//
// Times outside (0, 999) s show as 999 and are not submitted. Leaderboard rows come from
// the backend and are checked: a name is cut to a display name's length with control
// characters dropped, a country is used only when it is two letters, and a statistic
// value that cannot be a time shows as the longest time.
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/scene/Event.h"
#include "game/screens/CustomUI.h"
#include "sdk/backend/BackendRecords.h"
#include "engine/assets/LoadHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace kl {

namespace content {
class ContentTemplate;
}

class AudioClip;
class Button;
class Image;
class Label;
class LeaderboardItem;
class Node;
class RunStars;
class Sprite;
class SpriteAtlas;
class StageFlow;

class ResultUI : public CustomUI {
public:
    static void Describe(content::Fields<ResultUI>& f);

    // One fetched row.
    class LeaderboardInfo {
    public:
        LeaderboardInfo(std::string name, std::string zone, float time)
            : name_(std::move(name)), zone_(std::move(zone)), time_(time) {}
        const std::string& Name() const { return name_; }
        void SetName(std::string name) { name_ = std::move(name); }
        const std::string& Zone() const { return zone_; }
        void SetZone(std::string zone) { zone_ = std::move(zone); }
        float Time() const { return time_; }
        void SetTime(float time) { time_ = time; }

    private:
        std::string name_;
        std::string zone_;
        float time_;
    };

    // The asset-catalogue key of the country-flag atlas.
    static constexpr const char* CountryFlagSpriteAtlasPath = "flags";
    // The time shown for a run, or a row, whose time cannot be right.
    static constexpr float kLongestTime = 999;

    Event<> OnClickNextStageCallback;
    Event<> OnClickRestartCallback;
    Event<> OnClickReturnStageSelectUI;

    using CustomUI::Open;
    void Open(int stage, bool success, float time);
    void Close() override;

    // Bound in the content to the screen's buttons.
    void OnClickLeaderboard();
    void OnClickNextPage();
    void OnClickPrevPage();
    void OnClickNextStage();
    void OnClickRestart();
    void OnClickStageSelect();

    // What the screen shows, for those who look (tests, tools).
    int CurrentPage() const { return currentPage; }
    int TotalPage() const { return totalPage; }
    const std::vector<LeaderboardInfo>& LeaderboardInfos() const { return leaderboardInfos; }
    float PlayerTimerTime() const { return playerTimerTime; }
    // The flag atlas of this opening, once loaded and until the screen closes.
    const std::shared_ptr<SpriteAtlas>& FlagSpriteAtlas() const { return flagSpriteAtlas; }
    // The row views of the page shown, in order.
    std::vector<LeaderboardItem*> ShownItems() const;

    // A run's time as the screen takes it: strictly between 0 and 999 s, else 999.
    static float ClampTime(float time);
    // A time as the screen writes it: "12.50".
    static std::string FormatTime(float time);
    // One leaderboard entry as a row, its parts checked.
    static LeaderboardInfo ToInfo(const LeaderboardEntry& entry);

protected:
    void OnFirstFrame() override {}
    void OnDestroyed() override;

private:
    void DisplayResultInfo(int stage, bool success, float time);
    Routine InitLeaderboardProcess();
    void OnUpdatePlayerSuccess(const StatisticsResult& result);
    void OnGetLeaderboard(const LeaderboardResult& result);
    void UpdatePage(int nextPage);
    void CreateItem(int index, const LeaderboardInfo& info);
    void DestroyItems();
    void StopLeaderboardProcess();
    void Unsubscribe();
    void ReleaseFlagAtlas();
    // Hands the stage flow over after a button: stops the pointer, waits, closes.
    Task<> LeaveAfter(void (StageFlow::*enter)());
    float Elapsed() const;

    Label* stageText = nullptr;
    Label* resultText = nullptr;
    Label* timeText = nullptr;
    std::vector<Image*> starImgs;
    std::shared_ptr<Sprite> fullStar;
    std::shared_ptr<Sprite> emptyStar;
    RunStars* mainGameUI = nullptr;
    StageFlow* stageSelectUI = nullptr;
    Node* resultContent = nullptr;
    Node* leaderboardContent = nullptr;
    Node* leaderboardItemRoot = nullptr;
    std::shared_ptr<content::ContentTemplate> leaderboardItemTemplate;
    int stage = 0;
    float playerTimerTime = 0;
    bool success = false;
    float waitLeaderboardResultTime = 5;
    Button* nextStageButton = nullptr;
    Button* restartButton = nullptr;
    std::shared_ptr<AudioClip> successSound;
    std::shared_ptr<AudioClip> failedSound;
    Label* leaderboardPageText = nullptr;
    int currentPage = 0;
    int totalPage = 0;
    int maxItemPerPage = 10;
    std::shared_ptr<AudioClip> bgm;
    RoutineHandle initLeaderboardProcessRoutine;
    bool getLeaderboard = false;
    bool updatePlayerSuccess = false;
    Node* loadingObj = nullptr;
    std::shared_ptr<SpriteAtlas> flagSpriteAtlas;
    AssetLoad<SpriteAtlas> countryFlagSpriteAtlasHandle;
    std::vector<LeaderboardInfo> leaderboardInfos;

    float startPendingTime_ = 0;
};

}  // namespace kl
