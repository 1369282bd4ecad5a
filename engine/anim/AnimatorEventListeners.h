#pragma once
// The listeners of an animator's clip events, keyed by owner so an owner can take all of its
// listeners off at once. A listener registered for a component is skipped (and dropped) once that
// component is destroyed; others must be removed by their owner before it goes away. Listeners
// added while an event is dispatched wait for the next event; removed ones are not called.
#include "engine/core/Life.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Component;

class AnimatorEventListeners {
public:
    void Add(const std::string& eventName, const void* ownerKey, std::function<void()> callback);
    void Add(const std::string& eventName, const Component* owner, std::function<void()> callback);
    void Remove(const void* ownerKey);
    void Remove(const Component* owner);

    void Dispatch(std::string_view eventName);
    size_t Count() const;

private:
    struct Entry {
        std::string name;
        const void* key;
        std::function<void()> callback;
        Life life;  // tracked only for component owners
        bool tracked;
        bool live;
    };
    void Compact();

    std::deque<Entry> _entries;  // a deque: entries stay put while one of them runs
    int _depth = 0;
};

}  // namespace eng
