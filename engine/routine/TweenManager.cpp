#include "engine/routine/TweenManager.h"

#include "engine/core/Logger.h"
#include "engine/routine/TweenCore.h"

#include <algorithm>
#include <limits>

namespace eng {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    _life.Kill();  // handles read as inactive from here on
    _active.clear();
    _dead.clear();
    _slots.clear();
}

TweenRef TweenManager::Add(std::unique_ptr<TweenCore> core) {
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    core->manager = this;
    core->slot = slot;
    _active.push_back(core.get());
    _slots[slot].core = std::move(core);
    return TweenRef(this, _life, slot, _slots[slot].generation);
}

TweenCore* TweenManager::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= _slots.size() || _slots[slot].generation != generation) return nullptr;
    TweenCore* core = _slots[slot].core.get();
    return core && !core->killed ? core : nullptr;
}

void TweenManager::Update(double scaledDt, double unscaledDt) {
    if (_updating) return;
    _updating = true;
    size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = _active[i];  // re-read: callbacks may grow the list
        if (core->killed || core->parent) continue;
        if (!core->TargetAlive()) {
            Release(*core);
            continue;
        }
        core->Goto(core->elapsed + (core->unscaled ? unscaledDt : scaledDt));
        if (!core->killed && core->AtEnd()) Release(*core);
    }
    _updating = false;
    Collect();
}

void TweenManager::KillAll() {
    for (size_t i = 0; i < _active.size(); ++i)
        if (!_active[i]->parent) Release(*_active[i]);
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Tweens that completing ones create are not this call's business.
    size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = _active[i];
        if (core->killed || core->parent || core->target != target) continue;
        if (!core->TargetAlive()) {
            // A dead object's tween whose address was reused: it was going anyway.
            Release(*core);
            continue;
        }
        Kill(*core, complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    return std::any_of(_active.begin(), _active.end(), [target](const TweenCore* core) {
        return !core->killed && !core->parent && core->target == target && core->TargetAlive();
    });
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_active.begin(), _active.end(), [](const TweenCore* core) {
        return !core->killed && !core->parent;
    }));
}

void TweenManager::Kill(TweenCore& core, bool complete) {
    if (core.killed) return;
    if (core.parent) {
        Logger::Warning("A tween inside a sequence is controlled by its sequence: kill the sequence instead");
        return;
    }
    if (complete)
        Complete(core);
    else
        Release(core);
}

void TweenManager::Complete(TweenCore& core) {
    if (core.TargetAlive()) {
        if (core.Endless()) {
            // End of the current loop.
            int64_t loop = core.Locate(core.elapsed).loop + 1;
            core.loops = static_cast<int>(std::min<int64_t>(loop, std::numeric_limits<int>::max()));
        }
        // Nested callbacks are skipped: completing is a jump, not a fast replay.
        if (core.Goto(core.FullDuration(), true) && !core.completeFired) {
            core.completeFired = true;
            if (core.onComplete) core.onComplete();
        }
    }
    Release(core);
}

void TweenManager::Adopt(TweenCore& parent, TweenCore& core) {
    core.parent = &parent;
    core.elapsed = 0.0;  // time spent waiting in the manager does not count in the timeline
    _needsCollect = true;
}

void TweenManager::Release(TweenCore& core) {
    if (core.killed) return;
    core.killed = true;
    _needsCollect = true;
    for (size_t i = 0; i < core.NestedCount(); ++i)
        if (TweenCore* nested = core.Nested(i)) Release(*nested);
    Slot& slot = _slots[core.slot];
    ++slot.generation;
    // Kept alive until Collect: the tween may be the one whose callback is running.
    _dead.push_back(std::move(slot.core));
    _freeSlots.push_back(core.slot);
}

void TweenManager::Collect() {
    if (!_needsCollect) return;
    _needsCollect = false;
    _active.erase(std::remove_if(_active.begin(), _active.end(),
                                 [](const TweenCore* core) { return core->killed || core->parent; }),
                  _active.end());
    // Pop one at a time: a dying tween's captures may reach back into the manager.
    while (!_dead.empty()) {
        std::unique_ptr<TweenCore> core = std::move(_dead.back());
        _dead.pop_back();
        core.reset();
    }
}

}  // namespace eng
