/*
 * Pins down when posted deliveries run. Post only queues, and a later Pump, given the current
 * time, runs what is due in the order of posting. The tests pass the times themselves, so no real
 * clock is involved.
 */
#include "sdk/backend/RequestPump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kl {
namespace {

TEST(RequestPump, ZeroLatencyDeliversOnTheNextPumpNotInsidePost) {
    RequestPump pump(0.0);
    int delivered = 0;
    pump.Post([&] { ++delivered; });
    EXPECT_EQ(delivered, 0);
    pump.Pump(0.0);
    EXPECT_EQ(delivered, 1);
    pump.Pump(1.0);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(pump.Pending(), 0u);
}

TEST(RequestPump, LatencyCountsFromTheFirstPumpThatSeesTheDelivery) {
    RequestPump pump(0.05);
    int delivered = 0;
    pump.Post([&] { ++delivered; });
    // The wait starts here and not at Post, which is given no time. The delivery falls due at 10.0
    // + 0.05 = 10.05, so 10.04 is still too early.
    pump.Pump(10.0);
    pump.Pump(10.04);
    EXPECT_EQ(delivered, 0);
    pump.Pump(10.05);
    EXPECT_EQ(delivered, 1);
}

TEST(RequestPump, WhatADeliveryPostsWaitsForALaterPump) {
    RequestPump pump(0.0);
    std::vector<std::string> order;
    pump.Post([&] {
        order.push_back("first");
        // Posted from inside a running pump. With zero latency it would be due at once, yet it
        // must wait, or a delivery that keeps posting would hold the pump in an endless loop.
        pump.Post([&] { order.push_back("posted while pumping"); });
    });
    pump.Pump(0.0);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    pump.Pump(0.0);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "posted while pumping"}));
}

TEST(RequestPump, DeliversInPostOrderAndSurvivesAClockThatStartsOver) {
    RequestPump pump(0.0);
    std::vector<int> order;
    pump.Pump(500.0);
    for (int i = 0; i < 3; ++i) pump.Post([&order, i] { order.push_back(i); });
    pump.Pump(0.0);  // a new clock: the deliveries must not wait for 500 s to come again
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(RequestPump, NegativeLatencyCountsAsZero) {
    RequestPump pump(-1.0);
    EXPECT_EQ(pump.Latency(), 0.0);
    int delivered = 0;
    pump.Post([&] { ++delivered; });
    EXPECT_EQ(delivered, 0);
    pump.Pump(0.0);
    EXPECT_EQ(delivered, 1);
}

}  // namespace
}  // namespace kl
