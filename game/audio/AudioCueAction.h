#pragma once
// A listener slot of the sound-request channel: a multicast callback whose raise answers with the
// last listener's answer. Listeners key their handler by themselves, as with eng::Event.
#include "engine/core/Event.h"

#include <functional>

template <class R, class... Args> class AudioCueAction {
public:
    using Handler = std::function<R(Args...)>;

    AudioCueAction() = default;
    AudioCueAction(const AudioCueAction&) = delete;
    AudioCueAction& operator=(const AudioCueAction&) = delete;

    void Add(const void* key, Handler handler) {
        R* answer = &_answer;
        _event.Add(key, [answer, handler = std::move(handler)](Args... args) { *answer = handler(args...); });
    }
    bool Remove(const void* key) { return _event.Remove(key); }
    bool Empty() const { return _event.Empty(); }

    // Only for a slot with listeners.
    R Invoke(Args... args) {
        _answer = R{};
        _event.Invoke(args...);
        return _answer;
    }

private:
    eng::Event<Args...> _event;
    R _answer{};
};
