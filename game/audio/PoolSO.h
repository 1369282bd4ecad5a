#pragma once
// A pool kept as a data asset. Its idle members and its prewarmed flag live in the asset, so they
// outlive whoever prewarmed it and are shared by every user; an empty pool asks its factory for a new
// member, and the pool never destroys a member itself.
#include "engine/core/DataAsset.h"
#include "engine/core/Logger.h"
#include "game/audio/IFactory.h"
#include "game/audio/IPool.h"

#include <stack>
#include <utility>
#include <vector>

template <class T> class PoolSO : public eng::DataAsset, public IPool<T> {
public:
    // Idle members: the one given back last is handed out first.
    std::stack<T, std::vector<T>> Available;

    bool HasBeenPrewarmed() const { return _hasBeenPrewarmed; }

    virtual IFactory<T>* Factory() const = 0;
    // Each concrete pool keeps only a factory of its own factory type.
    virtual void SetFactory(IFactory<T>* factory) = 0;

    // A new member from the factory; an empty member when there is no factory.
    virtual T Create() {
        IFactory<T>* factory = Factory();
        return factory ? factory->Create() : T{};
    }

    // Fills the pool with `num` new members, once; a second call only warns.
    void Prewarm(int num) override {
        if (_hasBeenPrewarmed) {
            eng::Logger::Warning("Pool " + Name() + " has already been prewarmed.");
            return;
        }
        for (int i = 0; i < num; ++i) Available.push(Create());
        _hasBeenPrewarmed = true;
    }

    // An idle member, or a new one when none is idle: the pool has no upper bound.
    T Request() override {
        if (Available.empty()) return Create();
        T member = std::move(Available.top());
        Available.pop();
        return member;
    }

    // `num` members from as many Request() calls, in call order.
    virtual std::vector<T> Request(int num) {
        std::vector<T> members;
        members.reserve(num > 0 ? static_cast<size_t>(num) : 0);
        for (int i = 0; i < num; ++i) members.push_back(Request());
        return members;
    }

    // Takes a member back; whether it was already idle is not checked.
    void Return(T member) override { Available.push(std::move(member)); }

    virtual void Return(const std::vector<T>& members) {
        for (const T& member : members) Return(member);
    }

    // Run when the asset is unloaded: the pool forgets its members and may be prewarmed again.
    virtual void OnDisable() {
        Available = {};
        _hasBeenPrewarmed = false;
    }

private:
    bool _hasBeenPrewarmed = false;
};
