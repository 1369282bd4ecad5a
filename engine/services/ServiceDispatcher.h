#pragma once
// The one queue through which outside services hand their answers to the main thread, and the
// worker threads they do slow work on (downloads, the callbacks an SDK raises on its own thread).
//
// The runtime pumps it once a frame, after the routines. An answer posted with a delay lands at the
// first pump at or after that much unscaled time; answers posted during a pump wait for the next.
// Deterministic mode (headless runs): a worker job starts when its delay is up and the pump waits
// for it, so the same run gets its answers on the same frames every time; a job that takes longer
// than kDeterministicWaitSeconds of real time (a server that never answers) is left to land once it
// is done. Otherwise a job starts at once and its answer lands at the first pump after both the
// delay and the work are over.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

class ServiceDispatcher {
public:
    ServiceDispatcher() = default;
    ~ServiceDispatcher();
    ServiceDispatcher(const ServiceDispatcher&) = delete;
    ServiceDispatcher& operator=(const ServiceDispatcher&) = delete;

    static constexpr double kDeterministicWaitSeconds = 2.0;

    void SetDeterministic(bool deterministic) { _deterministic = deterministic; }
    bool Deterministic() const { return _deterministic; }

    // Any thread: `fn` runs on the main thread no sooner than `delaySeconds` from now.
    void Post(std::function<void()> fn, double delaySeconds = 0.0);
    // Any thread: `work` runs on a worker thread, then `done` (may be empty) on the main thread, no
    // sooner than `delaySeconds` from now. Neither may touch game state from the worker; `done` is
    // also destroyed on the main thread, so it may hold scene handles.
    void RunAsync(std::function<void()> work, std::function<void()> done, double delaySeconds = 0.0);

    // Unscaled seconds at the latest pump: "now" for a delay asked from any thread.
    double Now() const { return _now.load(); }
    // True once shutdown began.
    bool Stopping() const { return _stopping.load(); }
    // Set once shutdown began or a stop was asked for: long work (a download) gives up.
    const std::atomic<bool>& StopFlag() const { return _cancel; }
    // Any thread, and a signal handler (one lock-free store): requests under way end at once, so
    // that a stop never waits on a server.
    void CancelRequests() { _cancel.store(true); }
    // Answers and jobs not yet delivered.
    size_t Pending() const;

    // Main thread, once per frame.
    void Pump(double unscaledNow);
    // Waits for every running worker and drops what was not delivered. Main thread.
    void Shutdown();

private:
    struct Job;
    void StartWorker(Job& job);
    // Deterministic mode: waits for a started job; false when it outlasts the wait.
    bool WaitFor(const Job& job) const;

    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<Job>> _jobs;
    uint64_t _nextOrder = 0;
    std::atomic<double> _now{0.0};
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _cancel{false};
    bool _deterministic = false;
};

}  // namespace eng
