#pragma once
// A spinning saw blade that drags a ragdoll touching it around the world z axis through the saw.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RagdollControl;

class SawUI : public eng::Component {
public:
    // Authored.
    float rotationSpeed = 200.0f;  // degrees per second
    float pushForce = 10.0f;

    void OnUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionStay(const eng::Collision& collision) override;

    RagdollControl* TargetRagdoll() const { return targetRagdoll.Get(); }

private:
    eng::Ref<RagdollControl> targetRagdoll;
};
