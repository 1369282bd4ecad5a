#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the parent/child tree.
// Angles are degrees; +Y is up and +Z is forward.
#include "engine/core/Life.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace eng {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *_owner; }
    const Life& GetLife() const;

    // Tree. SetParent keeps the world pose by default, as a reparented prop should not jump.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Find(const std::string& childName) const;
    Transform& Root();

    // Local pose.
    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        Invalidate();
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = glm::normalize(q);
        Invalidate();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        Invalidate();
    }

    // World pose.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Euler angles in the engine's order: roll about Z, then pitch about X, then yaw about Y.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class SceneObject;
    friend class World;
    void DetachFromParent();
    // Forgets the cached world pose of this transform and of everything below it.
    void Invalidate() const;

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // The world matrix and rotation, kept until a local pose above or here changes: a deep rig
    // reads its bones' world poses many times a step. Computed exactly as without the cache.
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _matrixCached = false;
    mutable bool _rotationCached = false;
};

}  // namespace eng
