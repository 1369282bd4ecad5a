#pragma once
// Runs the routines of a runtime: each is resumed in the frame phase its wait belongs to, at most
// once per phase, and is destroyed (never resumed again) when its owner is disabled or destroyed.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <cstdint>
#include <vector>

namespace eng {

class Clock;
class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine at once; it runs until its first wait. `owner` may be null for routines
    // that belong to no component.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component* owner);
    void Clear();

    void ResumeFixed(const Clock& clock);
    void ResumeFrame(const Clock& clock, uint64_t frame);
    void ResumeEndOfFrame(const Clock& clock);
    // Recycles the slots of finished and stopped routines (end of frame).
    void Collect();

    bool IsRunning(RoutineHandle handle) const;
    size_t ActiveCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner = nullptr;
        uint32_t generation = 0;
        bool active = false;
        bool running = false;
        bool stopRequested = false;
    };
    enum class Phase { Fixed, Frame, EndOfFrame };

    void ResumePhase(Phase phase, const Clock& clock, uint64_t frame);
    bool Ready(const RoutineWait& wait, Phase phase, const Clock& clock, uint64_t frame) const;
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    static Routine::Handle Innermost(Routine::Handle top);

    std::vector<Entry> _entries;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _finished;
};

}  // namespace eng
