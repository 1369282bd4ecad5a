#pragma once
// One bone of a versus opponent: a hard landing on the environment counts as a break of the
// character, at most one per cooldown whichever of its bones lands, and only once the character has
// left the place it started on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameTypes.h"

namespace eng {
class Collision;
class Rigidbody;
}  // namespace eng

class PvpNpcController;

class NpcBone : public eng::Component {
public:
    // Faster than these (m/s) counts: the bone's own fall, and the contact's closing speed.
    static constexpr float kMinVerticalSpeed = 4.5f;
    static constexpr float kMinContactSpeed = 5.0f;

    ::TypeBone boneType = ::TypeBone::Pelvic;  // authored
    float collisionCooldown = 2.5f;

    // Finds the body and the character it belongs to.
    void OnCreate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    PvpNpcController* Controller() const { return _npcController.Get(); }

private:
    eng::Ref<eng::Rigidbody> _rigidbody;
    eng::Ref<PvpNpcController> _npcController;
};
