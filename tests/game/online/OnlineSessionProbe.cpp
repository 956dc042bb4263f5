// One launch of the game's online part with the real defaults (store, device-id file and
// backend database in the data directory, country from the locale, network-like latency),
// driven by its arguments:
//   --device=ID      be another device: sign in with ID instead of the device-id file's,
//                    and keep the store in ID.store.json, as that device would its own
//   name=NAME        rename the player and wait for the backend to confirm it
//   submit=STAGE:S   submit S seconds for the stage and wait for the confirmation
//   fetch=STAGE      fetch the stage's leaderboard and print it, one entry a line:
//                    "probe: stage STAGE: POSITION NAME VALUE COUNTRY"
// Exits with 1 when something it waits for does not come.
#include "engine/store/DataDirectory.h"
#include "tests/game/online/OnlineSession.h"

#include <cstdio>
#include <string>

namespace {

bool Rename(kl::OnlineSession& session, const std::string& name) {
    session.Login().UpdateDisplayName(name);
    return session.StepUntil(
        [&] { return session.GetStore().GetString("PlayerName", "") == name; });
}

bool Submit(kl::OnlineSession& session, const std::string& argument) {
    std::size_t colon = argument.find(':');
    int stage = std::stoi(argument.substr(0, colon));
    float seconds = std::stof(argument.substr(colon + 1));
    int confirmed = 0;
    session.Login().OnSendLeaderboardSuccess.Add([&](const kl::StatisticsResult&) { ++confirmed; });
    session.Login().SendLeaderboard(stage, seconds);
    return session.StepUntil([&] { return confirmed > 0; });
}

bool Fetch(kl::OnlineSession& session, int stage) {
    std::optional<kl::LeaderboardResult> board;
    session.Login().OnGetLeaderboardCallback.Add(
        [&](const kl::LeaderboardResult& result) { board = result; });
    session.Login().GetLeaderboard(stage);
    if (!session.StepUntil([&] { return board.has_value(); })) return false;
    for (const auto& entry : board->entries) {
        const auto& locations = entry.profile.locations;
        std::string country = locations.empty() ? "" : locations[0].countryCode.value_or("");
        std::printf("probe: stage %d: %d %s %d %s\n", stage, entry.position,
                    entry.displayName.c_str(), entry.value, country.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    kl::OnlineSessionSettings settings;
    int first = 1;
    if (argc > 1 && std::string(argv[1]).rfind("--device=", 0) == 0) {
        settings.device = std::string(argv[1]).substr(9);
        settings.storeFile = kl::DataDirectory() / (*settings.device + ".store.json");
        first = 2;
    }
    kl::OnlineSession session(settings);
    bool ok = session.SignIn();
    for (int i = first; ok && i < argc; ++i) {
        std::string argument = argv[i];
        std::size_t equals = argument.find('=');
        std::string command = argument.substr(0, equals);
        std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
        if (command == "name")
            ok = Rename(session, value);
        else if (command == "submit")
            ok = Submit(session, value);
        else if (command == "fetch")
            ok = Fetch(session, std::stoi(value));
        else
            ok = false;
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}
