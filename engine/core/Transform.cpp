/*
 * Stores each pose local to its parent and derives the world pose by going up the parents. World
 * matrix and rotation are computed on first read and cached along the chain, so a change to a
 * local pose or a parent link must be followed by Invalidate. World setters convert their input
 * into the parent's space and store only the local result. Links are raw pointers held on both
 * sides, and both sides must change together.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

const Life& Transform::GetLife() const { return _owner->GetLife(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read before the link is cut; later these calls would answer for the
    // new place in the tree.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    // DetachFromParent returns early for a root, so the caches may still hold the old pose here.
    Invalidate();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // Divides out the new parent's scale per axis: world scale 2 under a parent of 4 gives
        // local 0.5. An axis where the parent's scale is 0 keeps the world value, avoiding a
        // division by zero.
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        _localScale = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
        Invalidate();
    }
    _owner->OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    Invalidate();
}

void Transform::Invalidate() const {
    // Nothing below a transform with no cache is cached: a cache is filled from its parent's.
    if (!_matrixCached && !_rotationCached) return;
    _matrixCached = _rotationCached = false;
    for (const Transform* child : _children) child->Invalidate();
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

// Searches direct children only; the first match in child order wins.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : _children)
        if (child->Owner().Name() == childName) return child;
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = Euler(degrees);
    Invalidate();
}

glm::vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    return glm::vec3(_parent->LocalToWorldMatrix() * glm::vec4(_localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Invalidate();
}

glm::quat Transform::Rotation() const {
    if (!_rotationCached) {
        // Asking the parent fills its cache first, which is what lets Invalidate stop early at an
        // uncached transform.
        _rotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _rotationCached = true;
    }
    return _rotation;
}

void Transform::SetRotation(const glm::quat& q) {
    // Solves world = parent * local for the local part; normalizing keeps rounding errors from
    // building up.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * q : q);
    Invalidate();
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

// Multiplies per axis and ignores the rotations in between, so it is only approximate for a
// rotated child of an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (!_matrixCached) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5, 0, 0), local point (1, 0, 0) lands at (7, 0, 0) in the parent's space.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::toMat4(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        _localToWorld = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _matrixCached = true;
    }
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    // A Self delta is turned but not scaled, so its length is in world units.
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat delta = Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        _localRotation = glm::normalize(_localRotation * delta);
        Invalidate();
    } else
        SetRotation(delta * Rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - Position();
    // A target at this position gives no direction, and normalizing a zero vector would yield NaN.
    if (glm::length(direction) < 1e-6f) return;
    // quatLookAt looks down -Z; our forward is +Z.
    SetRotation(glm::quatLookAt(-glm::normalize(direction), worldUp));
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& qIn) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::toMat3(glm::normalize(qIn));
    // This entry is -sin(pitch). Rounding can push it just past 1, where asin would return NaN.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);  // row 1, column 2
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 or -90 degrees yaw and roll turn about the same axis, so yaw takes
        // both: pitch 90, yaw 30, roll 10 comes back as yaw 20, roll 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Negative results are moved up a full turn: -90 becomes 270.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return glm::vec3(wrap(d.x), wrap(d.y), wrap(d.z));
}

}  // namespace eng
