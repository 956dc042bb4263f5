#pragma once
// The result screen of the game's scene on a headless 540 x 960 run time, over a recording
// backend client, with the stage flow and the in-game screen stood in for. Input arrives as
// real SDL events: canvas point (x, y) is screen pixel (270 + x, 480 - y).
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/online/BackendLogin.h"
#include "game/online/GameServices.h"
#include "game/screens/LeaderboardItem.h"
#include "tests/game/online/BackendLoginFixture.h"
#include "tests/game/screens/ResultScene.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kl {

// Where the result screen puts its controls, in canvas units.
inline constexpr Vec2 kRanking{0, -80};
inline constexpr Vec2 kRankingBack{-160, 408};
inline constexpr Vec2 kPrevPage{-150, -184};
inline constexpr Vec2 kNextPage{150, -184};
inline constexpr Vec2 kStageSelect{-170, -290};
inline constexpr Vec2 kRestart{0, -290};
inline constexpr Vec2 kNextStage{170, -290};

// One shown row as the player reads it.
struct ShownRow {
    std::string rank, name, time, zone;
    bool zoneShown = false;
    bool flagShown = false;
};

inline LeaderboardEntry Entry(std::string name, int value, std::optional<std::string> country = std::nullopt) {
    LeaderboardEntry entry;
    entry.displayName = std::move(name);
    entry.value = value;
    if (country) entry.profile.locations.push_back(PlayerLocation{*country});
    return entry;
}

// `count` rows "Runner 1" ... with times 10.00 s, 10.01 s ...
inline LeaderboardResult Board(int count) {
    LeaderboardResult board;
    for (int i = 0; i < count; ++i) board.entries.push_back(Entry("Runner " + std::to_string(i + 1), -1000 - i, "FR"));
    return board;
}

class ResultFixture : public testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    ResultFixture() : runtime({Display::Headless, 540, 960}, testing_files::FreshFileForThisTest(".store.json")) {
        runtime.JoinGameServices(&game);
        screen = &LoadResultScene(runtime);
        probe = runtime.GetScene().FindFirst<ResultNeighboursProbe>();
        runtime.StepFrame(kFrame);
        client.signIns.clear();
        client.names.clear();
        client.profiles.clear();
        screen->OnClickNextStageCallback.Add([this] { probe->journal.push_back("OnClickNextStageCallback"); });
        screen->OnClickRestartCallback.Add([this] { probe->journal.push_back("OnClickRestartCallback"); });
        screen->OnClickReturnStageSelectUI.Add([this] { probe->journal.push_back("OnClickReturnStageSelectUI"); });
        screen->OnClose.Add([this] { probe->journal.push_back("Close"); });
    }

    void Frames(int count) { runtime.StepFrames(count, kFrame); }
    // Steps until `seconds` of game time have passed since the screen opened.
    void UntilOpenFor(float seconds) {
        while (runtime.GetClock().Time() - openedAt < seconds - 1e-4f) runtime.StepFrame(kFrame);
    }
    void Open(int stage, bool success, float time) {
        openedAt = runtime.GetClock().Time();
        screen->Open(stage, success, time);
    }
    void Click(Vec2 canvas) {
        test_input::PushClick(ScreenPoint(canvas));
        runtime.StepFrame(kFrame);
    }
    Node& NodeNamed(std::string_view name) { return kl::NodeNamed(runtime.GetScene(), name); }
    Label& LabelOf(std::string_view node) { return *NodeNamed(node).Get<Label>(); }
    bool Shown(std::string_view node) { return NodeNamed(node).ActiveInHierarchy(); }
    std::string PageLine() { return LabelOf("leaderboardPage").Text(); }

    // Answers the one leaderboard request with `board`.
    void AnswerLeaderboard(const LeaderboardResult& board) {
        ASSERT_EQ(client.leaderboards.size(), 1u);
        client.leaderboards.back().succeed(board);
    }
    // A cleared run whose submission is confirmed at once; its leaderboard is asked for.
    void OpenConfirmed(int stage, float time) {
        Open(stage, true, time);
        Frames(1);
        ASSERT_EQ(client.statistics.size(), 1u);
        client.statistics.back().succeed(StatisticsResult{});
        UntilOpenFor(1.5f);
    }
    // A failed run, its leaderboard answered with `rows` rows, with the atlas loaded.
    void OpenFailedWithRows(int rows) {
        Open(2, false, 5);
        Frames(2);
        AnswerLeaderboard(Board(rows));
        Frames(1);
    }

    std::vector<ShownRow> Rows() {
        std::vector<ShownRow> rows;
        for (LeaderboardItem* item : screen->ShownItems()) {
            rows.push_back({item->Index()->Text(), item->PlayerName()->Text(), item->Time()->Text(),
                            item->Zone()->Text(), item->Zone()->GetNode().ActiveSelf(),
                            item->CountryFlagImg()->GetNode().ActiveSelf()});
        }
        return rows;
    }
    std::vector<std::string> Ranks() {
        std::vector<std::string> ranks;
        for (auto& row : Rows()) ranks.push_back(row.rank);
        return ranks;
    }
    static std::vector<std::string> RankRange(int from, int to) {
        std::vector<std::string> ranks;
        for (int i = from; i <= to; ++i) ranks.push_back(std::to_string(i));
        return ranks;
    }
    std::size_t BackendHandlers() {
        BackendLogin& login = *BackendLogin::Instance();
        return login.OnSendLeaderboardSuccess.Count() + login.OnGetLeaderboardCallback.Count();
    }
    std::vector<std::string> SoundsPlaying() {
        std::vector<std::string> names;
        for (auto& playing : runtime.GetScene().GetServices().audio.Playing()) names.push_back(playing.clip->Name());
        return names;
    }

    Runtime runtime;
    FakeBackendClient client;
    FixedRandomSource random;
    DeviceIdentity device{"0123456789abcdef0123456789abcdef"};
    GameServices game{client, random, device};
    log::Capture capture;
    ResultUI* screen = nullptr;
    ResultNeighboursProbe* probe = nullptr;
    float openedAt = 0;
};

}  // namespace kl
