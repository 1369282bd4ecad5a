// Answers of the outside services reach the main thread through one queue, at their time; slow
// work runs on worker threads, and headless runs get their answers on the same frames every time.
#include "engine/services/ServiceDispatcher.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(ServiceDispatcherTest, AnAnswerLandsAtTheFirstPumpAfterItsDelay) {
    eng::ServiceDispatcher dispatcher;
    std::vector<int> order;
    dispatcher.Post([&] { order.push_back(2); }, 0.5);
    dispatcher.Post([&] { order.push_back(1); }, 0.0);
    dispatcher.Pump(0.0);
    EXPECT_EQ(order, std::vector<int>{1});
    dispatcher.Pump(0.49);
    EXPECT_EQ(order, std::vector<int>{1});
    dispatcher.Pump(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(dispatcher.Pending(), 0u);
}

TEST(ServiceDispatcherTest, AnAnswerPostedDuringAPumpWaitsForTheNext) {
    eng::ServiceDispatcher dispatcher;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.Post(again);
    };
    dispatcher.Post(again);
    dispatcher.Pump(0.0);
    EXPECT_EQ(runs, 1);
    dispatcher.Pump(0.0);
    EXPECT_EQ(runs, 2);
    dispatcher.Shutdown();
}

TEST(ServiceDispatcherTest, WorkRunsOnAnotherThreadAndItsAnswerOnTheMainOne) {
    for (bool deterministic : {false, true}) {
        SCOPED_TRACE(deterministic ? "deterministic" : "real time");
        eng::ServiceDispatcher dispatcher;
        dispatcher.SetDeterministic(deterministic);
        std::thread::id worker, answer;
        std::atomic<bool> workDone{false};
        dispatcher.RunAsync(
            [&] {
                worker = std::this_thread::get_id();
                workDone = true;
            },
            [&] { answer = std::this_thread::get_id(); }, 0.25);
        dispatcher.Pump(0.1);
        EXPECT_EQ(answer, std::thread::id()) << "not before its delay";
        // Real time: the answer waits for the work too.
        for (int i = 0; i < 1000 && !deterministic && !workDone; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        dispatcher.Pump(0.25);
        EXPECT_NE(worker, std::this_thread::get_id());
        EXPECT_NE(worker, std::thread::id());
        EXPECT_EQ(answer, std::this_thread::get_id());
    }
}

TEST(ServiceDispatcherTest, DeterministicPumpsWaitForSlowWork) {
    eng::ServiceDispatcher dispatcher;
    dispatcher.SetDeterministic(true);
    bool answered = false;
    dispatcher.RunAsync([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); },
                        [&] { answered = true; }, 0.0);
    dispatcher.Pump(0.0);
    EXPECT_TRUE(answered) << "the same frame every run, however slow the worker";
}

TEST(ServiceDispatcherTest, ShutdownWaitsForWorkersAndDropsWhatWasNotDelivered) {
    eng::ServiceDispatcher dispatcher;
    std::atomic<bool> finished{false};
    bool answered = false;
    dispatcher.RunAsync(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            finished = true;
        },
        [&] { answered = true; }, 0.0);
    dispatcher.Post([&] { answered = true; });
    dispatcher.Shutdown();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(answered);
    dispatcher.Post([&] { answered = true; });
    dispatcher.Pump(1.0);
    EXPECT_FALSE(answered) << "nothing is taken after shutdown";
}

}  // namespace
