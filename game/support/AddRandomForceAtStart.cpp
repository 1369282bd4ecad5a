/*
 * Looks the body up in OnCreate so that OnStart can push it; without a body the direction is still
 * drawn and kept.
 */
#include "game/support/AddRandomForceAtStart.h"

#include "engine/core/Rng.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

void AddRandomForceAtStart::OnCreate() { _rigidbody = Owner().GetComponent<eng::Rigidbody>(); }

void AddRandomForceAtStart::OnStart() {
    glm::vec3 d;
    for (int i = 0; i < 3; ++i) d[i] = eng::Random::Range(_dirRandom1[i], _dirRandom2[i]);
    float length = glm::length(d);
    // Dividing by a length near zero would give unusable components, so such a draw becomes no
    // push. A draw of (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    _direction = length > 1e-5f ? d / length : glm::vec3(0.0f);
    if (eng::Rigidbody* body = _rigidbody.Get())
        body->AddForce(_direction * _forceValue, eng::ForceMode::Force);
}
