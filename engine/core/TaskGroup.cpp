#include "engine/core/TaskGroup.h"

#include <algorithm>
#include <system_error>

#ifdef __linux__
#include <sched.h>
#endif

namespace eng {

TaskGroup::TaskGroup(std::vector<Job> jobs, unsigned workers) : _jobs(std::move(jobs)) {
    workers = static_cast<unsigned>(std::min<size_t>(workers, _jobs.size()));
    for (unsigned i = 0; i < workers; ++i) {
        try {
            _threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // No more threads today: whatever they would have run, the caller runs.
            break;
        }
    }
    if (_threads.empty()) Work();
}

TaskGroup::~TaskGroup() {
    _stop = true;
    for (std::thread& thread : _threads) thread.join();
}

void TaskGroup::Work() {
    for (size_t i = _next++; i < _jobs.size() && !_stop; i = _next++) _jobs[i]();
}

void TaskGroup::Wait() {
    Work();
    for (std::thread& thread : _threads) thread.join();
    _threads.clear();
}

unsigned TaskGroup::DefaultWorkers() {
#ifdef __EMSCRIPTEN__
    return 0;
#else
    unsigned cores = std::thread::hardware_concurrency();
#ifdef __linux__
    // The cores this process may run on, which can be fewer than the machine's (taskset, containers).
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return cores <= 1 ? 0 : std::min(cores - 1, 4u);
#endif
}

}  // namespace eng
