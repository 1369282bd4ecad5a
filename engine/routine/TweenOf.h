#pragma once
// Handle to a tween of a value of type T (float, int, double, glm::vec2/3/4, glm::quat): the
// settings of every tween plus the forced start and end values.
#include "engine/routine/Tween.h"
#include "engine/routine/TweenCore.h"

namespace eng {

class Tweens;

template <class T> class TweenOf : public TweenSetup<TweenOf<T>> {
public:
    TweenOf() = default;

    // Turns the tween around: it plays from its end value to the value the target has now, and the
    // target jumps to that end value at once.
    TweenOf& From() {
        if (ValueCore<T>* c = Values(); c && !c->started) {
            T current = c->Current();
            c->start = c->end;
            c->end = current;
            c->startForced = true;
            c->relative = false;
            c->Set(c->start);
        }
        return *this;
    }
    // Plays from `value` to the end value; the target jumps to `value` at once.
    TweenOf& From(const T& value) {
        if (ValueCore<T>* c = Values(); c && !c->started) {
            c->start = value;
            c->startForced = true;
            c->Set(value);
        }
        return *this;
    }
    // Forces the start value instead of reading the target when the delay ends (no jump now).
    TweenOf& SetStartValue(const T& value) {
        if (ValueCore<T>* c = Values()) {
            c->start = value;
            c->startForced = true;
        }
        return *this;
    }
    // Replaces the end value, also while the tween runs.
    TweenOf& SetEndValue(const T& value) {
        if (ValueCore<T>* c = Values()) {
            c->end = value;
            c->relative = false;
        }
        return *this;
    }
    // The end value is an offset added to the start value when the tween starts.
    TweenOf& SetRelative(bool relative = true) {
        if (ValueCore<T>* c = Values(); c && !c->started) c->relative = relative;
        return *this;
    }

private:
    friend class Tweens;
    explicit TweenOf(const TweenRef& handle) : TweenSetup<TweenOf<T>>(handle) {}
    // Only Tweens makes these handles, always over a ValueCore<T>.
    ValueCore<T>* Values() const { return static_cast<ValueCore<T>*>(this->Core()); }
};

}  // namespace eng
