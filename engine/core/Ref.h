#pragma once
// Ref<T>: a handle to a scene object, component or transform that reads as null once its target
// has been destroyed. Keep these, never raw pointers, across frames.
#include "engine/core/Life.h"

#include <cstddef>

namespace eng {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T must expose `const Life& GetLife() const` (SceneObject, Component and Transform do).
    Ref(T* target) : _ptr(target) {
        if (target) _life = target->GetLife();
    }
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life.Alive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() {
        _ptr = nullptr;
        _life.Reset();
    }

private:
    T* _ptr = nullptr;
    Life _life;
};

}  // namespace eng
