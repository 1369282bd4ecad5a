#pragma once
// Base of the joints: ties the Rigidbody of its own object to `connectedBody`. The constraint exists
// while the joint is enabled and both bodies are simulated; it is rebuilt when either body is rebuilt
// and removed before either body goes. Limits are read when the constraint is built.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

#include <glm/vec3.hpp>

namespace eng {

class PhysicsWorld;
struct JointBuild;

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};            // pivot, in this object's local space
    glm::vec3 axis{1.0f, 0.0f, 0.0f};  // main axis, in this object's local space
    bool enableCollision = false;      // whether the two joined bodies still collide with each other

    // Whether the constraint is in the simulation now.
    bool IsConnected() const;

    // Registers with the physics world; the constraint is built at the next step.
    void OnEnable() override;
    // Removes the constraint.
    void OnDisable() override;

protected:
    // Creates the constraint from the pivot frame the world computed.
    virtual void Build(JointBuild& build) const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _physics = nullptr;
    bool _connected = false;
};

}  // namespace eng
