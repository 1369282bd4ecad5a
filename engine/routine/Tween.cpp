/*
 * Looks the tween up in its manager on every call and keeps no pointer to it, so a setting is a
 * lookup followed by a plain write to the core. When the lookup gives null, the call does nothing.
 */
#include "engine/routine/Tween.h"

#include "engine/routine/TweenCore.h"
#include "engine/routine/TweenManager.h"

#include <algorithm>

namespace eng {

TweenCore* TweenRef::Core() const {
    // _manager is a raw pointer, so the life has to be tested before it is followed.
    if (!_manager || !_managerLife.Alive()) return nullptr;
    return _manager->Find(_slot, _generation);
}

bool TweenRef::IsActive() const { return Core() != nullptr; }

void TweenRef::Kill(bool complete) {
    if (TweenCore* core = Core()) _manager->Kill(*core, complete);
}

bool TweenRef::operator==(const TweenRef& other) const {
    // Two stale handles are equal: both refer to no tween.
    return Core() == other.Core();
}

void TweenRef::DoSetEase(Ease ease) {
    if (TweenCore* core = Core()) core->ease = ease;
}

void TweenRef::DoSetDelay(float seconds) {
    if (TweenCore* core = Core()) core->delay = TweenSeconds(seconds);
}

void TweenRef::DoSetLoops(int loops, LoopType type) {
    if (TweenCore* core = Core()) {
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
    }
}

void TweenRef::DoSetUpdate(bool unscaled) {
    if (TweenCore* core = Core()) core->unscaled = unscaled;
}

void TweenRef::DoOnUpdate(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->onUpdate = std::move(callback);
}

void TweenRef::DoOnComplete(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->onComplete = std::move(callback);
}

void TweenRef::DoSetTarget(const void* id, const Life* life) {
    TweenCore* core = Core();
    if (!core) return;
    core->target = id;
    // Tells a bare id, which TargetAlive() accepts for good, from a life that can end; the empty
    // Life stored beside an id is not consulted.
    core->bound = life != nullptr;
    core->targetLife = life ? *life : Life();
}

}  // namespace eng
