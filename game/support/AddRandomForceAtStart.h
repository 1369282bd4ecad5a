#pragma once
// Gives its rigid body one push of a set strength in a random direction before its first frame,
// for debris and props that should tumble apart differently each time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace eng {
class Rigidbody;
}

class AddRandomForceAtStart : public eng::Component {
public:
    // Authored: each component of the direction is drawn between the same components of the two.
    glm::vec3 _dirRandom1{0.0f};
    glm::vec3 _dirRandom2{0.0f};
    float _forceValue = 0.0f;

    // Finds the rigid body on its object.
    void OnCreate() override;
    // Draws the direction from the game's seeded generator and pushes once (a force, not an impulse).
    void OnStart() override;

    // The normalised direction drawn at start; zero before it or when it was too short to normalise.
    const glm::vec3& Direction() const { return _direction; }

private:
    eng::Ref<eng::Rigidbody> _rigidbody;
    glm::vec3 _direction{0.0f};
};
