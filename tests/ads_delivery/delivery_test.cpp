// Callbacks raised from many threads at once reach the main thread exactly
// once each. CI also runs this program under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/ads/ad_sdk.h"
#include "engine/callback_queue.h"
#include "engine/world.h"
#include "platform/ads/scripted_ad_network.h"

namespace {

constexpr int kThreads = 8;
// Must stay even, because the banner test splits it into two halves of 200.
constexpr int kPerThread = 400;

// Starts the raisers together, runs drain on this thread until they are all
// done, then drains once more.
template <class Raise, class Drain>
void RaiseWhileDraining(Raise raise, Drain drain) {
    std::atomic<int> ready{0}, finished{0};
    std::vector<std::thread> threads;
    // t is captured by value because the loop variable changes while the threads start.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread waits until all eight have arrived, so the raising overlaps instead of
            // the first thread finishing before the last begins.
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) raise(t, i);
            ++finished;
        });
    while (finished.load() < kThreads) drain();
    for (auto& th : threads) th.join();
    // A callback can be posted after the loop's last drain but before finished reaches eight. This
    // drain picks it up, and after the joins no thread can post more.
    drain();
}

TEST(DeliveryTest, QueuedCallbacksFromEightThreadsRunOnceEachOnTheMainThreadInPostingOrder) {
    engine::CallbackQueue queue;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    // Plain variables are enough here: while the threads run, only the callbacks touch them, and
    // these belong on the draining thread. If one ran elsewhere, ThreadSanitizer could report the
    // race.
    int offThread = 0;
    RaiseWhileDraining(
        [&](int t, int i) {
            queue.Post([&, t, i] {
                if (std::this_thread::get_id() != mainThread) ++offThread;
                seen[t].push_back(i);
            });
        },
        [&] { queue.Drain(); });
    EXPECT_EQ(offThread, 0);
    // The order is checked for each thread by itself; how the threads' posts interleave is left
    // open.
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(DeliveryTest, NetworkAnswersFromEightThreadsReachEachBannersHandlerExactlyOnceEach) {
    engine::World world;
    auto network = std::make_shared<platform::ScriptedAdNetwork>();
    world.SetAds(std::make_shared<engine::AdSdk>(world.sharedCallbacks(), network));
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::shared_ptr<engine::BannerView>> banners;
    std::vector<int> loaded(kThreads, 0), failed(kThreads, 0);
    int offThread = 0;
    // The banners and their handlers are in place before any thread starts, so the raisers only
    // read the vector.
    for (int t = 0; t < kThreads; ++t) {
        banners.push_back(world.ads().CreateBanner("unit", engine::BannerSize::SmartBanner,
                                                   engine::BannerPosition::Bottom));
        banners.back()->onLoaded = [&, t] {
            if (std::this_thread::get_id() != mainThread) ++offThread;
            ++loaded[t];
        };
        banners.back()->onLoadFailed = [&, t](const engine::AdError&) { ++failed[t]; };
    }
    engine::AdSink& sink = network->Sink();
    RaiseWhileDraining(
        [&](int t, int i) {
            const engine::AdId id = banners[t]->Id();
            // i runs from 0 to 399, so the 200 odd values load and the 200 even ones fail.
            if (i % 2)
                sink.BannerLoaded(id);
            else
                sink.BannerFailed(id, {engine::AdErrorCode::NoFill, "none"});
        },
        [&] { world.Step(0.02f); });
    EXPECT_EQ(offThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(loaded[t], kPerThread / 2) << "banner " << t;
        EXPECT_EQ(failed[t], kPerThread / 2) << "banner " << t;
    }
}

TEST(DeliveryTest, ACallbackThatPostsItselfRunsOncePerDrain) {
    engine::CallbackQueue queue;
    int runs = 0;
    // A callback posted while the queue drains must wait for the next drain; if it ran in the same
    // one, Drain would never return here.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

}  // namespace
