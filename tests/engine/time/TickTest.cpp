/*
 * Runs a Tick by hand and records which callbacks fire and in what order. Tick::Add registers a
 * callback and returns a Subscription that holds the entry: resetting or destroying it removes the
 * entry, so the tests keep each one in a named variable. Run then calls the live entries in the
 * order they were added.
 */
#include "engine/time/FrameLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kl {
namespace {

TEST(TickTest, EntriesRunInTheOrderAddedWhileTheirSubscriptionLives) {
    Tick tick;
    std::vector<std::string> ran;
    auto a = tick.Add([&] { ran.push_back("a"); });
    auto b = tick.Add([&] { ran.push_back("b"); });
    tick.Run();
    b.Reset();
    tick.Run();
    {
        auto c = tick.Add([&] { ran.push_back("c"); });
        tick.Run();
    }
    tick.Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a", "a", "c", "a"}));
    EXPECT_EQ(tick.Count(), 1u);
}

TEST(TickTest, WorkMayAddAndRemoveEntriesAsTheTickRuns) {
    Tick tick;
    std::vector<std::string> ran;
    Tick::Subscription second, added;
    auto first = tick.Add([&] {
        ran.push_back("first");
        second.Reset();  // removed before its turn: it does not run
        // The Active check keeps the second Run from adding again. An entry added during a Run
        // waits for the next one, so "added" is missing from the first expected list.
        if (!added.Active()) added = tick.Add([&] { ran.push_back("added"); });
    });
    second = tick.Add([&] { ran.push_back("second"); });
    tick.Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    tick.Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(TickTest, ASubscriptionMovesAndMayOutliveItsTick) {
    int runs = 0;
    Tick::Subscription kept;
    {
        auto tick = std::make_unique<Tick>();
        Tick::Subscription made = tick->Add([&] { ++runs; });
        kept = std::move(made);
        EXPECT_FALSE(made.Active());
        tick->Run();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(kept.Active());
    kept.Reset();  // its tick is gone: nothing to remove, nothing breaks
}

}  // namespace
}  // namespace kl
