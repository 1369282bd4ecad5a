#pragma once
// Independent jobs run side by side on a few worker threads of their own, so start-up work that no
// frame needs yet (painting, synthesis) leaves the main thread free. Where there are no threads to
// be had (the browser build, a single core) the jobs run at once on the caller, in order.
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace eng {

class TaskGroup {
public:
    using Job = std::function<void()>;

    // Starts the jobs on `workers` threads (0: runs them all here before returning). A job must not
    // touch what another job or the caller touches before Wait.
    explicit TaskGroup(std::vector<Job> jobs, unsigned workers = DefaultWorkers());
    // Jobs not started yet are dropped; those running are waited for.
    ~TaskGroup();
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    // Runs the jobs no worker has taken on this thread too, then returns once every job has run;
    // what they wrote is then safe to read here.
    void Wait();

    // One thread fewer than the cores this process may run on (the caller's is the other), at most
    // four; 0 without threads.
    static unsigned DefaultWorkers();

private:
    void Work();

    std::vector<Job> _jobs;
    std::atomic<size_t> _next{0};
    std::atomic<bool> _stop{false};
    std::vector<std::thread> _threads;
};

}  // namespace eng
