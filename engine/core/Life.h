#pragma once
// Liveness token shared by an object and every handle to it: the object marks it dead when it is
// destroyed, and handles read it instead of touching freed memory. Main thread only, so the count
// is a plain integer.
#include <cstdint>

namespace eng {

class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    bool Alive() const { return _alive; }
    void Kill() { _alive = false; }

    void Retain() { ++_count; }
    // Returns true when the last holder let go and the token must be deleted.
    bool Release() { return --_count == 0; }

private:
    uint32_t _count = 0;
    bool _alive = true;
};

// Counted pointer to a LifeToken; the owning object holds one, every handle another.
class Life {
public:
    Life() = default;
    static Life Make() { return Life(new LifeToken()); }
    Life(const Life& other) : _token(other._token) {
        if (_token) _token->Retain();
    }
    Life(Life&& other) noexcept : _token(other._token) { other._token = nullptr; }
    Life& operator=(const Life& other) {
        if (this != &other) {
            Life copy(other);
            Swap(copy);
        }
        return *this;
    }
    Life& operator=(Life&& other) noexcept {
        if (this != &other) {
            Reset();
            _token = other._token;
            other._token = nullptr;
        }
        return *this;
    }
    ~Life() { Reset(); }

    bool Alive() const { return _token != nullptr && _token->Alive(); }
    void Kill() {
        if (_token) _token->Kill();
    }
    void Reset() {
        if (_token && _token->Release()) delete _token;
        _token = nullptr;
    }
    bool SameAs(const Life& other) const { return _token == other._token; }

private:
    explicit Life(LifeToken* token) : _token(token) { _token->Retain(); }
    void Swap(Life& other) {
        LifeToken* t = _token;
        _token = other._token;
        other._token = t;
    }
    LifeToken* _token = nullptr;
};

}  // namespace eng
