#pragma once
// Base of the game's long-lived managers: one registered instance per type T, reached as T::I().
// Unless m_IsNeedDestroy is set, the first instance survives scene changes and later copies
// destroy their own object when created.
//
// A derived manager that does more when created runs the base handler first and does its own work
// only when it is the registered instance:
//     void OnCreate() override { Singleton::OnCreate(); if (I() != this) return; Init(); }
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

template <class T> class Singleton : public eng::Component {
public:
    // The registered instance; when there is none, the first active one in the loaded scenes.
    static T* I() {
        if (!m_Instance) {
            eng::Runtime* runtime = eng::Runtime::Current();
            m_Instance = runtime ? runtime->GetWorld().FindFirstActive<T>() : nullptr;
        }
        return m_Instance.Get();
    }

    bool m_IsNeedDestroy = false;

    // Creation handler.
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = self;
            if (!m_IsNeedDestroy) eng::SceneManager::MarkSurvive(Owner());
        } else if (m_Instance.Get() != self) {
            eng::SceneObject::Destroy(&Owner());
        }
    }

    // Destruction handler.
    void OnDestroy() override {
        if (m_Instance.Get() == static_cast<T*>(this)) m_Instance = nullptr;
    }

protected:
    inline static eng::Ref<T> m_Instance;
};
