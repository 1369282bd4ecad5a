/*
 * Keeps each started routine in a numbered slot and resumes it when its wait is over. A co_await
 * stores a RoutineWait in the awaiting routine's promise; the Resume calls for each phase test the
 * wait of the innermost nested routine and continue that one. Finish destroys a routine and parks
 * its slot, and Start can reuse the slot only after Collect has run.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace eng {

// The coroutine then goes on to its final suspend, so a parent awaiting this routine resumes as if
// it had ended normally.
void Routine::promise_type::unhandled_exception() {
    // An error inside a routine ends that routine only.
    Logger::Error("A routine stopped on an unhandled error");
}

// Turns a duration into a deadline on the matching clock: a 0.5 s wait begun at time 10 gets until
// = 10.5. The frame and step recorded here let Ready insist on a later one.
void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineWait& w = h.promise().wait;
    w = std::move(wait);
    if (Runtime* runtime = Runtime::Current()) {
        const Clock& clock = runtime->GetClock();
        w.frame = runtime->GetWorld().Frame();
        w.fixedStep = clock.fixedStepCount();
        if (w.kind == RoutineWait::Kind::Seconds) w.until += clock.time();
        if (w.kind == RoutineWait::Kind::Realtime) w.until += clock.unscaledTime();
    }
}

static WaitAwaiter MakeWait(RoutineWait::Kind kind, double seconds = 0.0) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = seconds;
    return a;
}

WaitAwaiter WaitForSeconds(float seconds) { return MakeWait(RoutineWait::Kind::Seconds, Seconds(seconds)); }
WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return MakeWait(RoutineWait::Kind::Realtime, Seconds(seconds));
}
WaitAwaiter NextFrame() { return MakeWait(RoutineWait::Kind::Frame); }
WaitAwaiter WaitForFixedUpdate() { return MakeWait(RoutineWait::Kind::Fixed); }
WaitAwaiter WaitForEndOfFrame() { return MakeWait(RoutineWait::Kind::EndOfFrame); }

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitAwaiter a = MakeWait(RoutineWait::Kind::Until);
    a.wait.predicate = std::move(predicate);
    return a;
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

// A null operation counts as done. Even then the routine waits for a later frame, as the predicate
// is tested only in the frame phase.
WaitAwaiter operator co_await(const AsyncOperationPtr& operation) {
    return WaitUntil([operation] { return !operation || operation->IsDone(); });
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_entries.size());
        _entries.emplace_back();
        // Every slot may finish in one frame: the lists that recycle slots never grow mid-frame.
        _free.reserve(_entries.capacity());
        _finished.reserve(_entries.capacity());
    }
    Entry& e = _entries[slot];
    e.handle = routine.Release();
    e.owner = owner;
    // Makes handles from the slot's earlier use stale. The first use gets 1, so a default handle's
    // 0 never matches.
    e.generation += 1;
    e.active = true;
    e.running = false;
    e.stopRequested = false;
    // Built before Resume, since the routine may start others and grow the vector, leaving `e`
    // dangling. The routine may already have ended when the handle is returned.
    RoutineHandle handle{slot, e.generation};
    Resume(slot);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = _entries[handle.slot];
    // A coroutine cannot be destroyed while it executes, so a routine stopping itself is only
    // flagged; Resume finishes it at its next suspension.
    if (e.running)
        e.stopRequested = true;
    else
        Finish(handle.slot);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    if (!owner) return;
    for (uint32_t slot = 0; slot < _entries.size(); ++slot) {
        Entry& e = _entries[slot];
        if (!e.active || e.owner != owner) continue;
        if (e.running)
            e.stopRequested = true;
        else
            Finish(slot);
    }
}

void RoutineScheduler::Clear() {
    for (uint32_t slot = 0; slot < _entries.size(); ++slot)
        if (_entries[slot].active && !_entries[slot].running) Finish(slot);
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.slot < _entries.size() && _entries[handle.slot].active &&
           _entries[handle.slot].generation == handle.generation && !_entries[handle.slot].stopRequested;
}

size_t RoutineScheduler::ActiveCount() const {
    size_t n = 0;
    for (const Entry& e : _entries) n += e.active && !e.stopRequested ? 1 : 0;
    return n;
}

// The frame number is read only in the frame phase, so the other two pass 0.
void RoutineScheduler::ResumeFixed(const Clock& clock) { ResumePhase(Phase::Fixed, clock, 0); }
void RoutineScheduler::ResumeFrame(const Clock& clock, uint64_t frame) {
    ResumePhase(Phase::Frame, clock, frame);
}
void RoutineScheduler::ResumeEndOfFrame(const Clock& clock) { ResumePhase(Phase::EndOfFrame, clock, 0); }

// Only the deepest child is suspended on a real wait; the routines above it wait for their child
// to end.
Routine::Handle RoutineScheduler::Innermost(Routine::Handle top) {
    Routine::Handle h = top;
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool RoutineScheduler::Ready(const RoutineWait& w, Phase phase, const Clock& clock, uint64_t frame) const {
    // Absorbs rounding in the clock sums, so a wait due exactly now does not slip by a frame.
    constexpr double kEpsilon = 1e-9;
    switch (w.kind) {
    case RoutineWait::Kind::Fixed: return phase == Phase::Fixed && clock.fixedStepCount() > w.fixedStep;
    case RoutineWait::Kind::EndOfFrame: return phase == Phase::EndOfFrame;
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame: return phase == Phase::Frame && frame > w.frame;
    case RoutineWait::Kind::Seconds:
        return phase == Phase::Frame && frame > w.frame && clock.time() + kEpsilon >= w.until;
    case RoutineWait::Kind::Realtime:
        return phase == Phase::Frame && frame > w.frame && clock.unscaledTime() + kEpsilon >= w.until;
    case RoutineWait::Kind::Until:
        return phase == Phase::Frame && frame > w.frame && w.predicate && w.predicate();
    case RoutineWait::Kind::Child: return false;
    }
    return false;
}

void RoutineScheduler::ResumePhase(Phase phase, const Clock& clock, uint64_t frame) {
    // Routines started during this pass land past `count` (or in slots recycled only at Collect),
    // so each routine is resumed at most once per pass.
    size_t count = _entries.size();
    for (uint32_t slot = 0; slot < count; ++slot) {
        Entry& e = _entries[slot];
        if (!e.active || e.running || e.stopRequested) continue;
        if (!Ready(Innermost(e.handle).promise().wait, phase, clock, frame)) continue;
        Resume(slot);
    }
}

void RoutineScheduler::Resume(uint32_t slot) {
    uint32_t generation = _entries[slot].generation;
    _entries[slot].running = true;
    Innermost(_entries[slot].handle).resume();
    // The entry vector may have grown while the routine ran.
    Entry& e = _entries[slot];
    // A changed generation means the slot now belongs to another routine, which must not be
    // touched.
    if (e.generation != generation) return;
    e.running = false;
    // Tests the outermost handle: a child that ends passes control straight to its parent, so one
    // resume can finish the whole chain.
    if (e.stopRequested || e.handle.done()) Finish(slot);
}

void RoutineScheduler::Finish(uint32_t slot) {
    Entry& e = _entries[slot];
    if (!e.active) return;
    // Cleared before destroy, so destructors of the routine's locals that call Stop find it
    // inactive and cannot destroy it twice. Destroying the outer frame also destroys nested
    // routines held in it.
    e.active = false;
    e.stopRequested = false;
    if (e.handle) e.handle.destroy();
    e.handle = nullptr;
    e.owner = nullptr;
    _finished.push_back(slot);
}

// Must run between passes: a slot freed during one could be refilled ahead of the loop and its new
// routine visited in the same pass.
void RoutineScheduler::Collect() {
    for (uint32_t slot : _finished) _free.push_back(slot);
    _finished.clear();
}

}  // namespace eng
