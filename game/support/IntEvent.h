#pragma once
// An authored list of callbacks taking one int32, run in the order they were added.
#include <cstdint>
#include <functional>
#include <vector>

class IntEvent {
public:
    using Callback = std::function<void(int32_t)>;

    void AddListener(Callback callback) { _calls.push_back(std::move(callback)); }
    void RemoveAllListeners() { _calls.clear(); }
    size_t Count() const { return _calls.size(); }

    void Invoke(int32_t value) const {
        // By index and by copy: a callback may add to the list while it runs.
        for (size_t i = 0; i < _calls.size(); ++i) {
            Callback callback = _calls[i];
            if (callback) callback(value);
        }
    }

private:
    std::vector<Callback> _calls;
};
