/*
 * Keeps callbacks by event name and owner, and calls the matching ones on dispatch. Removal first
 * marks entries dead; erasing waits until no dispatch is running, so callbacks may remove
 * listeners, themselves included, or dispatch further events.
 */
#include "engine/anim/AnimatorEventListeners.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace eng {

namespace {
// The address of the whole object, whichever base the caller's pointer names.
const void* KeyOf(const Component* owner) { return dynamic_cast<const void*>(owner); }
}  // namespace

void AnimatorEventListeners::Add(const std::string& eventName, const void* ownerKey,
                                 std::function<void()> callback) {
    if (!callback) return;
    _entries.push_back({eventName, ownerKey, std::move(callback), Life(), false, true});
}

// Stores the owner's life handle, so Dispatch can drop the entry once the component is gone,
// without touching the owner pointer.
void AnimatorEventListeners::Add(const std::string& eventName, const Component* owner,
                                 std::function<void()> callback) {
    if (!callback || !owner) return;
    _entries.push_back({eventName, KeyOf(owner), std::move(callback), owner->GetLife(), true, true});
}

void AnimatorEventListeners::Remove(const void* ownerKey) {
    for (Entry& e : _entries)
        if (e.key == ownerKey) e.live = false;
    if (_depth == 0) Compact();
}

void AnimatorEventListeners::Remove(const Component* owner) {
    if (owner) Remove(KeyOf(owner));
}

void AnimatorEventListeners::Dispatch(std::string_view eventName) {
    ++_depth;
    // Fixed before the loop, so listeners added by a callback first hear the next dispatch.
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (!e.live || e.name != eventName) continue;
        if (e.tracked && !e.life.Alive()) {
            e.live = false;
            continue;
        }
        e.callback();
    }
    // Nested dispatches leave the erasing to the outermost one, whose loop index would otherwise
    // skip entries or run past the end.
    if (--_depth == 0) Compact();
}

// Leaves out entries whose component has died but which no dispatch has marked yet.
size_t AnimatorEventListeners::Count() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) {
        return e.live && (!e.tracked || e.life.Alive());
    }));
}

void AnimatorEventListeners::Compact() {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.live; }),
                   _entries.end());
}

}  // namespace eng
