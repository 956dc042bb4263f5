/*
 * Fills the result panel at once and runs the online part as a coroutine beside it. Open first
 * stops what an earlier opening left running, then records the run and starts the routine, which
 * reads those members. Backend answers arrive through two event handlers that set the flags the
 * routine waits on; the leaderboard handler also converts the rows and draws the first page.
 * Paging works from the rows kept in memory, without a new request. Closing, reopening and
 * destruction all drop the subscriptions and the flag atlas, since the routine may be cut off
 * before its own clean-up.
 */
#include "game/screens/ResultUI.h"

#include "engine/assets/Assets.h"
#include "engine/content/ContentTemplate.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Utf8.h"
#include "game/core/AudioManager.h"
#include "game/online/BackendLogin.h"
#include "game/screens/LeaderboardItem.h"
#include "game/screens/ResultNeighbours.h"
#include "game/screens/StarImages.h"
#include "sdk/backend/DisplayNameRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

constexpr float kPauseAfterSubmission = 1;  // seconds
constexpr int kCloseDelayMilliseconds = 300;
// The outcome in the game's ink, or in coral for a failed run.
constexpr Color kClearColor{45 / 255.0f, 42 / 255.0f, 50 / 255.0f, 1};
constexpr Color kFailedColor{1, 107 / 255.0f, 74 / 255.0f, 1};

std::string PageLine(int page, int pages) { return fmt::format("{} / {}", page, pages); }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

// A name from the backend, cut to what a display name may hold so that no row can carry
// control characters or run across the panel.
std::string ShownName(const std::string& name) {
    // Works on decoded characters, so the cut never falls inside a multi-byte sequence. Control
    // characters are skipped before the length test and do not use up the limit.
    std::u32string shown;
    for (char32_t c : utf8::Decode(name)) {
        if (IsControl(c)) continue;
        if (static_cast<int>(shown.size()) == kDisplayNameMaxLength) break;
        shown.push_back(c);
    }
    std::string out = utf8::Encode(shown);
    if (out != name) log::Warn("leaderboard: the display name \"{}\" is shown as \"{}\"", name, out);
    return out;
}

bool IsCountryCode(const std::string& code) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

std::string ShownZone(const PlayerProfile& profile) {
    if (profile.locations.empty() || !profile.locations.front().countryCode) return "";
    const std::string& code = *profile.locations.front().countryCode;
    if (code.empty() || IsCountryCode(code)) return code;
    log::Warn("leaderboard: the country \"{}\" of a row is not a two-letter code; it is left out", code);
    return "";
}

}  // namespace

float ResultUI::ClampTime(float time) {
    // Written as "inside" so that NaN becomes 999 too.
    return time > 0 && time < kLongestTime ? time : kLongestTime;
}

std::string ResultUI::FormatTime(float time) { return fmt::format("{:.2f}", time); }

ResultUI::LeaderboardInfo ResultUI::ToInfo(const LeaderboardEntry& entry) {
    return LeaderboardInfo(ShownName(entry.displayName), ShownZone(entry.profile),
                           BackendLogin::DecodeTime(entry.value));
}

// Opening

void ResultUI::Open(int stage, bool success, float time) {
    if (AudioManager* audio = AudioManager::Instance) {
        audio->PlaySe(success ? successSound : failedSound);
        audio->PlayBgm(bgm);
    }
    Open();
    // The two panels must start in opposite states, because OnClickLeaderboard flips each one on
    // its own.
    if (leaderboardContent != nullptr) leaderboardContent->SetActive(false);
    if (resultContent != nullptr) resultContent->SetActive(true);
    DestroyItems();
    leaderboardInfos.clear();
    // With no pages UpdatePage refuses every number, so the paging buttons do nothing until a
    // leaderboard arrives.
    currentPage = 0;
    totalPage = 0;
    if (leaderboardPageText != nullptr) leaderboardPageText->SetText(PageLine(0, 0));
    // A routine of an earlier opening that was never closed must not go on answering for
    // this one: its handlers would see this opening's results twice.
    StopLeaderboardProcess();
    // Must come before the routine starts, which reads stage, success and playerTimerTime. It also
    // clears the routine handle, so the new one has to be assigned afterwards.
    DisplayResultInfo(stage, success, ClampTime(time));
    initLeaderboardProcessRoutine = StartRoutine(InitLeaderboardProcess());
}

void ResultUI::DisplayResultInfo(int stage, bool success, float time) {
    initLeaderboardProcessRoutine = {};
    this->stage = stage;
    playerTimerTime = time;
    this->success = success;
    if (nextStageButton != nullptr) {
        // A cleared run without an available next stage leaves the button visible but not
        // clickable; a failed run hides it.
        bool next = success && stageSelectUI != nullptr && stageSelectUI->IsNextStageAvailable();
        nextStageButton->SetInteractable(next);
        nextStageButton->GetNode().SetActive(success);
    }
    if (stageText != nullptr) stageText->SetText(fmt::format("Stage - {}", stage));
    if (resultText != nullptr) {
        resultText->SetText(success ? "CLEAR" : "FAILED");
        resultText->SetColor(success ? kClearColor : kFailedColor);
    }
    if (timeText != nullptr) {
        timeText->SetEnabled(success);
        timeText->SetText(FormatTime(time));
    }
    int stars = success && mainGameUI != nullptr ? mainGameUI->GetStarCount() : 0;
    ShowStars(starImgs, stars, fullStar, emptyStar);
}

// The leaderboard routine

float ResultUI::Elapsed() const { return GetScene().GetServices().clock.Time() - startPendingTime_; }

Routine ResultUI::InitLeaderboardProcess() {
    // Both waits measure from here. With the default of 5 s, a confirmation after 3 s and the
    // pause leave about 1 s for the atlas load and the leaderboard together.
    startPendingTime_ = GetScene().GetServices().clock.Time();
    getLeaderboard = false;
    updatePlayerSuccess = false;
    if (BackendLogin::Instance() == nullptr) {
        log::Error("result screen on node {}: there is no backend session; no leaderboard is shown", GetNode().Label());
        co_return;
    }
    BackendLogin& backend = *BackendLogin::Instance();
    if (success) {
        if (loadingObj != nullptr) loadingObj->SetActive(true);
        backend.OnSendLeaderboardSuccess.Add(Bind(this, &ResultUI::OnUpdatePlayerSuccess));
        backend.SendLeaderboard(stage, playerTimerTime);
        auto submitted = [this] { return updatePlayerSuccess || Elapsed() > waitLeaderboardResultTime; };
        co_await WaitUntil(submitted);
        // From here a confirmation no longer sets updatePlayerSuccess, so one that arrives during
        // the pause or the atlas load does not count. The pause runs after a timeout as well.
        backend.OnSendLeaderboardSuccess.Remove(Bind(this, &ResultUI::OnUpdatePlayerSuccess));
        co_await WaitSeconds(kPauseAfterSubmission);
    }
    // The handle is kept in a member so that StopLeaderboardProcess can release the load even when
    // it stops the routine during the await. The load has no limit of its own; its length counts
    // against the second wait.
    countryFlagSpriteAtlasHandle = GetScene().GetServices().assets.LoadAsync<SpriteAtlas>(CountryFlagSpriteAtlasPath);
    flagSpriteAtlas = co_await countryFlagSpriteAtlasHandle;
    if (success && !updatePlayerSuccess) {
        if (loadingObj != nullptr) loadingObj->SetActive(false);
        co_return;
    }
    backend.OnGetLeaderboardCallback.Add(Bind(this, &ResultUI::OnGetLeaderboard));
    backend.GetLeaderboard(stage);
    auto fetched = [this] { return getLeaderboard || Elapsed() > waitLeaderboardResultTime; };
    // If the budget is already spent, this wait ends at its first check, and an answer arriving
    // later finds no handler.
    co_await WaitUntil(fetched);
    backend.OnGetLeaderboardCallback.Remove(Bind(this, &ResultUI::OnGetLeaderboard));
    if (loadingObj != nullptr) loadingObj->SetActive(false);
}

void ResultUI::OnUpdatePlayerSuccess(const StatisticsResult&) { updatePlayerSuccess = true; }

void ResultUI::OnGetLeaderboard(const LeaderboardResult& result) {
    // The late answer to an earlier opening's fetch, for another stage, is not this one's.
    if (!result.statisticName.empty() && result.statisticName != BackendLogin::StatisticName(stage)) return;
    getLeaderboard = true;
    currentPage = 1;
    int rows = static_cast<int>(result.entries.size());
    int perPage = std::max(maxItemPerPage, 1);
    // 25 rows at 10 a page give 2.5, rounded up to 3 pages. No rows still give one page, so
    // UpdatePage accepts page 1 and the line reads "1 / 1".
    totalPage = std::max(1, static_cast<int>(std::ceil(static_cast<double>(rows) / perPage)));
    for (const LeaderboardEntry& entry : result.entries) leaderboardInfos.push_back(ToInfo(entry));
    UpdatePage(currentPage);
}

// Pages and rows

void ResultUI::UpdatePage(int nextPage) {
    // The paging buttons pass the neighbouring number unchecked; this test is what stops them at
    // either end.
    if (nextPage < 1 || nextPage > totalPage) return;
    currentPage = nextPage;
    if (leaderboardPageText != nullptr) leaderboardPageText->SetText(PageLine(nextPage, totalPage));
    DestroyItems();
    // Page 3 of 25 rows at 10 a page covers indexes 20 to 24, since the end is cut from 30 to 25.
    // CreateItem adds 1 to the index, so the numbering runs on across pages.
    std::size_t from = static_cast<std::size_t>(maxItemPerPage) * (nextPage - 1);
    std::size_t until = std::min(static_cast<std::size_t>(maxItemPerPage) * nextPage, leaderboardInfos.size());
    for (std::size_t i = from; i < until; ++i) CreateItem(static_cast<int>(i), leaderboardInfos[i]);
}

void ResultUI::CreateItem(int index, const LeaderboardInfo& info) {
    if (leaderboardItemTemplate == nullptr || leaderboardItemRoot == nullptr) return;
    Node& row = GetScene().Instantiate(*leaderboardItemTemplate, leaderboardItemRoot);
    LeaderboardItem* item = row.Get<LeaderboardItem>();
    if (item == nullptr) {
        log::Error("result screen: the row template {} has no LeaderboardItem at its root",
                   leaderboardItemTemplate->File());
        return;
    }
    if (item->Index() != nullptr) item->Index()->SetText(std::to_string(index + 1));
    if (item->Zone() != nullptr) item->Zone()->SetText(info.Zone());
    if (item->PlayerName() != nullptr) item->PlayerName()->SetText(info.Name());
    if (item->Time() != nullptr) item->Time()->SetText(FormatTime(info.Time()));
    std::shared_ptr<Sprite> flag = flagSpriteAtlas != nullptr && !info.Zone().empty() ? flagSpriteAtlas->Find(info.Zone()) : nullptr;
    if (Image* image = item->CountryFlagImg()) {
        image->SetSprite(flag);
        image->GetNode().SetActive(flag != nullptr);
    }
    // The zone text stands in when no flag is found, so a row shows one or the other; with an
    // empty zone the text is blank.
    if (item->Zone() != nullptr) item->Zone()->GetNode().SetActive(flag == nullptr);
}

void ResultUI::DestroyItems() {
    if (leaderboardItemRoot == nullptr) return;
    for (int i = 0; i < leaderboardItemRoot->ChildCount(); ++i) {
        Node& child = leaderboardItemRoot->Child(i);
        // The index moves on by one after each Destroy, so the loop relies on Destroy only marking
        // the child and leaving it in the list for now. The test skips rows marked by an earlier
        // call.
        if (!child.IsMarkedForDestroy()) GetScene().Destroy(child);
    }
}

std::vector<LeaderboardItem*> ResultUI::ShownItems() const {
    std::vector<LeaderboardItem*> items;
    if (leaderboardItemRoot == nullptr) return items;
    for (int i = 0; i < leaderboardItemRoot->ChildCount(); ++i) {
        Node& child = leaderboardItemRoot->Child(i);
        if (child.IsMarkedForDestroy()) continue;
        if (auto* item = child.Get<LeaderboardItem>()) items.push_back(item);
    }
    return items;
}

void ResultUI::OnClickLeaderboard() {
    if (leaderboardContent != nullptr) leaderboardContent->SetActive(!leaderboardContent->ActiveSelf());
    if (resultContent != nullptr) resultContent->SetActive(!resultContent->ActiveSelf());
}

void ResultUI::OnClickNextPage() { UpdatePage(currentPage + 1); }
void ResultUI::OnClickPrevPage() { UpdatePage(currentPage - 1); }

// The three ways on

void ResultUI::OnClickStageSelect() {
    OnClickReturnStageSelectUI.Raise();
    Close();
    if (stageSelectUI != nullptr) stageSelectUI->Open(true);
}

void ResultUI::OnClickNextStage() {
    OnClickNextStageCallback.Raise();
    LeaveAfter(&StageFlow::EnterNextStage).Forget();
}

void ResultUI::OnClickRestart() {
    OnClickRestartCallback.Raise();
    LeaveAfter(&StageFlow::RestartStage).Forget();
}

Task<> ResultUI::LeaveAfter(void (StageFlow::*enter)()) {
    Weak<ResultUI> self(this);
    if (stageSelectUI != nullptr) (stageSelectUI->*enter)();
    // The screen stays open for another 300 ms but no longer blocks input during that time.
    if (canvasGroup != nullptr) canvasGroup->SetBlocksInput(false);
    co_await Delay(kCloseDelayMilliseconds);
    // The scene may have gone while the next stage loaded.
    if (ResultUI* screen = self.Get()) screen->Close();
}

// Closing

void ResultUI::Close() {
    CustomUI::Close();
    // A routine stopped in the middle of a wait never reaches its own line that hides the
    // indicator.
    if (loadingObj != nullptr) loadingObj->SetActive(false);
    StopLeaderboardProcess();
    DestroyItems();
}

void ResultUI::OnDestroyed() {
    Unsubscribe();
    ReleaseFlagAtlas();
}

void ResultUI::StopLeaderboardProcess() {
    // Stopped first, so that the routine cannot subscribe or load again after the clean-up below.
    if (initLeaderboardProcessRoutine) StopRoutine(initLeaderboardProcessRoutine);
    initLeaderboardProcessRoutine = {};
    Unsubscribe();
    ReleaseFlagAtlas();
}

void ResultUI::Unsubscribe() {
    BackendLogin* backend = BackendLogin::Instance();
    if (backend == nullptr) return;
    // This also runs when nothing was added, as on the first opening, so it relies on Remove
    // accepting an absent handler.
    backend->OnGetLeaderboardCallback.Remove(Bind(this, &ResultUI::OnGetLeaderboard));
    backend->OnSendLeaderboardSuccess.Remove(Bind(this, &ResultUI::OnUpdatePlayerSuccess));
}

void ResultUI::ReleaseFlagAtlas() {
    // Tests the handle rather than flagSpriteAtlas, which is still null while the load is under
    // way.
    if (!countryFlagSpriteAtlasHandle.IsValid()) return;
    GetScene().GetServices().assets.Release(countryFlagSpriteAtlasHandle);
    flagSpriteAtlas = nullptr;
}

}  // namespace kl
