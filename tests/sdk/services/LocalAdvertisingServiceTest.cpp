/*
 * Runs adverts through LocalAdvertisingService and work through MainThreadQueue. Start and load
 * callbacks arrive on a thread other than the caller's, so tests keep what those callbacks write
 * in atomics, or post it to the queue and drain that on the main thread. WaitUntilIdle comes
 * before results are read, and Tick moves the interstitial's countdown by a number of seconds.
 */
#include "sdk/services/LocalAdvertisingService.h"

#include "sdk/services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace kl {

namespace {

class LocalAdvertisingServiceTest : public testing::Test {
protected:
    // Tests adjust these settings before they build the service from them. No load latency keeps
    // the tests quick, and the countdown of 3 seconds is what the Tick steps add up to.
    LocalAdvertisingServiceTest() {
        settings.adLoadLatencySeconds = 0.0;
        settings.interstitialCountdownSeconds = 3.0;
    }
    LocalServicesSettings settings;
};

TEST_F(LocalAdvertisingServiceTest, TheStartCompletesOnTheServicesOwnThread) {
    LocalAdvertisingService ads(settings);
    // Starts as true so that the final EXPECT_FALSE passes only if the callback has run and
    // compared the threads.
    std::atomic<bool> onMain{true};
    std::atomic<int> calls{0};
    const auto main = std::this_thread::get_id();
    ads.Start([&](const AdStartStatus& status) {
        onMain = std::this_thread::get_id() == main;
        EXPECT_TRUE(status.ready);
        ++calls;
    });
    // The callback writes to locals of this test by reference, so it has to be finished before
    // they are read or go out of scope.
    ads.WaitUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(onMain);
}

TEST_F(LocalAdvertisingServiceTest, ALoadedBannerIsShownAtTheBottomUntilDestroyed) {
    LocalAdvertisingService ads(settings);
    AdSize size = ads.AnchoredAdaptiveBannerSize(540);
    EXPECT_EQ(size.width, 540);
    EXPECT_EQ(size.height, 84);
    auto banner = ads.CreateBanner("unit", size, AdPosition::Bottom);
    // Creating a banner shows nothing; it appears after its load has completed.
    EXPECT_TRUE(ads.ShownBanners().empty());
    banner->Load(AdRequest::Builder().Build());
    ads.WaitUntilIdle();
    ASSERT_EQ(ads.ShownBanners().size(), 1u);
    EXPECT_EQ(ads.ShownBanners()[0].unitId, "unit");
    banner->Destroy();
    EXPECT_TRUE(ads.ShownBanners().empty());
}

TEST_F(LocalAdvertisingServiceTest, FailedLoadsAreReportedFromAnotherThreadAndHandedToTheMainThread) {
    // A rate of 1.0 makes the load fail for certain, so the outcome does not depend on chance.
    settings.adFailureRate = 1.0;
    LocalAdvertisingService ads(settings);
    MainThreadQueue queue;
    std::atomic<bool> onMain{true};
    int failures = 0;  // touched on the main thread only
    const auto main = std::this_thread::get_id();
    auto interstitial = ads.CreateInterstitial("unit");
    interstitial->AddLoadFailedHandler([&](const AdError& error) {
        onMain = std::this_thread::get_id() == main;
        // The code is copied into the posted work because that work runs after the handler has
        // returned, when the error reference may no longer be valid.
        queue.Post([&failures, code = error.code] {
            EXPECT_NE(code, 0);
            ++failures;
        });
    });
    interstitial->Load(AdRequest::Builder().Build());
    ads.WaitUntilIdle();
    EXPECT_FALSE(onMain);
    // The handler has posted its work by now, but Post only stores it. The count stays at 0 until
    // Drain runs it on this thread, which is why failures needs no atomic.
    EXPECT_EQ(failures, 0);
    queue.Drain();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(interstitial->IsLoaded());
}

TEST_F(LocalAdvertisingServiceTest, ADestroyedAdvertHearsNothingOfItsLoad) {
    settings.adFailureRate = 1.0;
    settings.adLoadLatencySeconds = 0.3;  // long enough for the destroy to come first
    LocalAdvertisingService ads(settings);
    std::atomic<int> failures{0};
    auto banner = ads.CreateBanner("unit", ads.AnchoredAdaptiveBannerSize(540), AdPosition::Bottom);
    banner->AddLoadFailedHandler([&](const AdError&) { ++failures; });
    banner->Load(AdRequest::Builder().Build());
    banner->Destroy();
    // Waits for the load to be over, so that a report arriving in spite of the destroy would
    // already be counted.
    ads.WaitUntilIdle();
    EXPECT_EQ(failures, 0);
}

TEST_F(LocalAdvertisingServiceTest, AnInterstitialShowsOnceLoadedAndClosesAfterItsCountdown) {
    LocalAdvertisingService ads(settings);
    auto interstitial = ads.CreateInterstitial("unit");
    interstitial->Show();  // not loaded yet: nothing
    EXPECT_FALSE(ads.Interstitial().Showing());
    interstitial->Load(AdRequest::Builder().Build());
    ads.WaitUntilIdle();
    ASSERT_TRUE(interstitial->IsLoaded());
    interstitial->Show();
    ASSERT_TRUE(ads.Interstitial().Showing());
    // Close refuses while the countdown runs and leaves the interstitial showing.
    EXPECT_FALSE(ads.Interstitial().Close());
    // 2.5 of the 3 seconds leave the close button disabled; the next 0.5 reaches 3.0 and enables
    // it. Both steps are exact in binary floating point, so the sum carries no rounding error.
    ads.Tick(2.5);
    EXPECT_FALSE(ads.Interstitial().View().CloseEnabled());
    ads.Tick(0.5);
    EXPECT_TRUE(ads.Interstitial().View().CloseEnabled());
    EXPECT_TRUE(ads.Interstitial().Close());
    EXPECT_FALSE(ads.Interstitial().Showing());
    interstitial->Show();  // an interstitial shows once
    EXPECT_FALSE(ads.Interstitial().Showing());
}

TEST_F(LocalAdvertisingServiceTest, TheFailureRateFailsAboutThatShareOfLoads) {
    settings.adFailureRate = 0.5;
    LocalAdvertisingService ads(settings, 7);
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<InterstitialAd>> adverts;
    for (int i = 0; i < 200; ++i) {
        adverts.push_back(ads.CreateInterstitial("unit"));
        adverts.back()->AddLoadFailedHandler([&](const AdError&) { ++failures; });
        adverts.back()->Load(AdRequest::Builder().Build());
    }
    ads.WaitUntilIdle();
    // With 200 loads at a rate of 0.5, about 100 fail, with a standard deviation near 7 if the
    // loads are independent. The limits lie 40 away on either side, wide enough for chance but not
    // for a rate that is ignored.
    EXPECT_GT(failures, 60);
    EXPECT_LT(failures, 140);
    int loaded = 0;
    for (const auto& advert : adverts) loaded += advert->IsLoaded() ? 1 : 0;
    // A load that ended neither way, or was counted as both, would move this sum away from 200.
    EXPECT_EQ(loaded + failures, 200);
}

TEST_F(LocalAdvertisingServiceTest, AnAdvertMayOutliveTheServiceAndThenLoadsNothing) {
    std::unique_ptr<BannerAd> banner;
    {
        LocalAdvertisingService ads(settings);
        // The banner is declared outside this block, so it is still there when the service is
        // destroyed at the closing brace.
        banner = ads.CreateBanner("unit", ads.AnchoredAdaptiveBannerSize(540), AdPosition::Bottom);
    }
    // There is nothing to compare here: the test passes when both calls return without needing the
    // destroyed service.
    banner->Load(AdRequest::Builder().Build());
    banner->Destroy();
}

TEST(MainThreadQueueTest, WorkPostedFromManyThreadsRunsOnTheDrainingThreadInPostOrderPerThread) {
    MainThreadQueue queue;
    std::vector<int> seen;  // the main thread's alone
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop changes t while the threads run.
        // The queue and the vector can be captured by reference since the threads are joined
        // before either goes away.
        threads.emplace_back([&queue, &seen, t] {
            // Thread and step are packed into one number: thread 2 at step 37 gives 2037, split
            // again below by / 1000 and % 1000. Steps have to stay below 1000 for that. The
            // push_back happens during Drain, not on the posting thread, so seen needs no lock.
            for (int i = 0; i < 100; ++i) queue.Post([&seen, t, i] { seen.push_back(t * 1000 + i); });
        });
    }
    for (auto& thread : threads) thread.join();
    queue.Drain();
    ASSERT_EQ(seen.size(), 400u);
    // Starts below 0 so that step 0 of a thread counts as an increase.
    std::vector<int> last(4, -1);
    for (int value : seen) {
        // Only the order within a thread is checked; the threads may interleave in whatever way
        // they were scheduled.
        EXPECT_GT(value % 1000, last[value / 1000]);
        last[value / 1000] = value % 1000;
    }
    EXPECT_TRUE(queue.Empty());
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        // Posted while the first Drain is running, so it is left for the second. Work that posts
        // itself again therefore cannot keep a single Drain going forever.
        queue.Post([&] { ++runs; });
    });
    queue.Drain();
    EXPECT_EQ(runs, 1);
    queue.Drain();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace kl
