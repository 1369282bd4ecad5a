// Jobs handed to a task group: each runs once, whatever the number of threads, and what they wrote
// is there after Wait.
#include "engine/core/TaskGroup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(TaskGroupTest, EveryJobRunsOnceAndItsResultIsThereAfterWait) {
    for (unsigned workers : {0u, 1u, 3u, 16u}) {
        std::vector<int> out(200, 0);
        std::atomic<int> runs{0};
        std::vector<eng::TaskGroup::Job> jobs;
        for (size_t i = 0; i < out.size(); ++i)
            jobs.emplace_back([&out, &runs, i] {
                out[i] = static_cast<int>(i) * 3;
                ++runs;
            });
        eng::TaskGroup group(std::move(jobs), workers);
        group.Wait();
        group.Wait();  // a second wait has nothing left to do
        EXPECT_EQ(runs.load(), 200) << workers << " workers";
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], static_cast<int>(i) * 3) << workers << " workers";
    }
}

TEST(TaskGroupTest, WithoutWorkersTheJobsRunInOrderBeforeTheGroupIsMade) {
    std::vector<int> order;
    eng::TaskGroup group(
        {[&] { order.push_back(1); }, [&] { order.push_back(2); }, [&] { order.push_back(3); }}, 0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(TaskGroupTest, DroppingAGroupLeavesNoJobRunning) {
    std::atomic<int> running{0}, finished{0};
    {
        std::vector<eng::TaskGroup::Job> jobs(64, [&] {
            ++running;
            volatile double x = 0;
            for (int i = 0; i < 20000; ++i) x = x + i;
            --running;
            ++finished;
        });
        eng::TaskGroup group(std::move(jobs), 4);
    }
    // Whatever had started has ended (a thread left running would write to this frame after it is
    // gone, which the sanitizer build reports).
    EXPECT_EQ(running.load(), 0);
    EXPECT_LE(finished.load(), 64);
}

}  // namespace
