#pragma once
// Hands out members of type T and takes them back for reuse.
template <class T> class IPool {
public:
    virtual ~IPool() = default;
    virtual void Prewarm(int num) = 0;
    virtual T Request() = 0;
    virtual void Return(T member) = 0;
};
