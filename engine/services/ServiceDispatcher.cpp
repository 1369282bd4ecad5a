#include "engine/services/ServiceDispatcher.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace eng {

struct ServiceDispatcher::Job {
    uint64_t order = 0;
    double due = 0.0;
    std::function<void()> work;  // empty for a plain post
    std::function<void()> done;
    std::thread thread;
    bool started = false;
    bool inPlace = false;  // no thread could be made: the pump does the work itself
    bool late = false;     // deterministic, but outlasted the pump's wait: delivered once done
    std::atomic<bool> finished{false};
};

ServiceDispatcher::~ServiceDispatcher() { Shutdown(); }

void ServiceDispatcher::Post(std::function<void()> fn, double delaySeconds) {
    auto job = std::make_shared<Job>();
    job->done = std::move(fn);
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stopping) return;
    job->order = _nextOrder++;
    job->due = _now.load() + std::max(0.0, delaySeconds);
    _jobs.push_back(std::move(job));
}

void ServiceDispatcher::StartWorker(Job& job) {
    job.started = true;
    Job* raw = &job;
    try {
        job.thread = std::thread([raw] {
            if (raw->work) raw->work();
            // The work's captures go with the worker: they may not outlive it on the main thread.
            raw->work = nullptr;
            raw->finished = true;
        });
    } catch (const std::system_error&) {
        job.inPlace = true;  // a platform without threads: the pump works in its place, unlocked
    }
}

void ServiceDispatcher::RunAsync(std::function<void()> work, std::function<void()> done,
                                 double delaySeconds) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stopping) return;
    job->order = _nextOrder++;
    job->due = _now.load() + std::max(0.0, delaySeconds);
    if (!_deterministic) StartWorker(*job);
    _jobs.push_back(std::move(job));
}

size_t ServiceDispatcher::Pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _jobs.size();
}

void ServiceDispatcher::Pump(double unscaledNow) {
    uint64_t limit = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _now = unscaledNow;
        limit = _nextOrder;
    }
    while (true) {
        std::shared_ptr<Job> next;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // The earliest due of those already there when the pump began; a running job that
            // is not finished waits (except in deterministic mode, where the pump waits for it).
            auto best = _jobs.end();
            for (auto it = _jobs.begin(); it != _jobs.end(); ++it) {
                const Job& job = **it;
                if (job.order >= limit || job.due > unscaledNow + 1e-9) continue;
                if (job.work && (!_deterministic || job.late) && !job.finished && !job.inPlace) continue;
                if (best == _jobs.end() || job.due < (*best)->due ||
                    (job.due == (*best)->due && job.order < (*best)->order))
                    best = it;
            }
            if (best == _jobs.end()) break;
            next = *best;
            _jobs.erase(best);
            if (next->work && !next->started) StartWorker(*next);
        }
        if (_deterministic && next->started && !next->inPlace && !WaitFor(*next)) {
            // A server that does not answer must not hold the run: this one answer lands once it
            // comes, on whatever frame that is.
            std::lock_guard<std::mutex> lock(_mutex);
            next->late = true;
            _jobs.push_back(std::move(next));
            continue;
        }
        if (next->thread.joinable()) next->thread.join();
        if (next->inPlace && next->work) {
            next->work();
            next->work = nullptr;
        }
        if (next->done) next->done();
        next->done = nullptr;
    }
}

bool ServiceDispatcher::WaitFor(const Job& job) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kDeterministicWaitSeconds);
    while (!job.finished && !_cancel) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void ServiceDispatcher::Shutdown() {
    std::vector<std::shared_ptr<Job>> jobs;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _cancel = true;
        jobs.swap(_jobs);
    }
    for (auto& job : jobs)
        if (job->thread.joinable()) job->thread.join();
    // Undelivered answers are dropped here, on the main thread.
    jobs.clear();
}

}  // namespace eng
