#pragma once
// A pool of scene-object parts (components, or transforms): idle members wait inactive under a root
// object named after the pool, and a member handed out is active. Members are held by handle, so one
// destroyed from outside (its scene unloaded) is skipped instead of handed out.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/audio/PoolSO.h"

#include <type_traits>

template <class T> class ComponentPoolSO : public PoolSO<eng::Ref<T>> {
public:
    using Member = eng::Ref<T>;
    using Base = PoolSO<Member>;
    using Base::Request;
    using Base::Return;

    // The transform idle members wait under, created on first use.
    eng::Transform* PoolRoot() {
        if (!_poolRoot) {
            eng::SceneObject* root = eng::SceneObject::Create(this->Name(), _parent.Get());
            _poolRoot = &root->GetTransform();
        }
        return _poolRoot.Get();
    }

    // Places the pool root (created if needed) under `t`.
    void SetParent(eng::Transform* t) {
        _parent = t;
        PoolRoot()->SetParent(_parent.Get());
    }

    Member Request() override {
        Member member;
        while (!member && !this->Available.empty()) {
            member = this->Available.top();
            this->Available.pop();
        }
        if (!member) member = Create();
        if (member) member->Owner().SetActive(true);
        return member;
    }

    void Return(Member member) override {
        if (!member) return;
        TransformOf(*member).SetParent(PoolRoot());
        member->Owner().SetActive(false);
        Base::Return(member);
    }

    // A new member from the factory, parked inactive under the pool root.
    Member Create() override {
        Member member = Base::Create();
        if (member) {
            TransformOf(*member).SetParent(PoolRoot());
            member->Owner().SetActive(false);
        }
        return member;
    }

    // Also destroys the pool root, with every idle member under it.
    void OnDisable() override {
        Base::OnDisable();
        if (_poolRoot) eng::SceneObject::Destroy(&_poolRoot->Owner());
        _poolRoot.Reset();
    }

private:
    static eng::Transform& TransformOf(T& member) {
        if constexpr (std::is_same_v<T, eng::Transform>)
            return member;
        else
            return member.GetTransform();
    }

    eng::Ref<eng::Transform> _poolRoot;
    eng::Ref<eng::Transform> _parent;  // none: the root sits at the top of the active scene
};
