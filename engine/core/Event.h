#pragma once
// A multicast callback list. Handlers are keyed by their subscriber so the subscriber can take its
// handler off again; they run in the order they were added. A handler added while the event is
// being raised waits for the next raise; one removed while it is raised is not called.
#include <functional>
#include <vector>

namespace eng {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* key, Handler handler) { _entries.push_back({key, std::move(handler), true}); }

    // Removes the most recently added handler of `key`; returns whether there was one.
    bool Remove(const void* key) {
        for (size_t i = _entries.size(); i-- > 0;) {
            Entry& e = _entries[i];
            if (e.live && e.key == key) {
                e.live = false;
                if (_depth == 0) Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (Entry& e : _entries) e.live = false;
        if (_depth == 0) Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : _entries) n += e.live ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++_depth;
        size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i)
            if (_entries[i].live) {
                Handler handler = _entries[i].handler;  // the entry may move while it runs
                handler(args...);
            }
        if (--_depth == 0) Compact();
    }

private:
    struct Entry {
        const void* key;
        Handler handler;
        bool live;
    };
    void Compact() {
        size_t write = 0;
        for (size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].live) {
                if (write != i) _entries[write] = std::move(_entries[i]);
                ++write;
            }
        _entries.resize(write);
    }
    std::vector<Entry> _entries;
    int _depth = 0;
};

}  // namespace eng
