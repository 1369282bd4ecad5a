#pragma once
// A versus opponent: an NPC whose bones are scored, with its floating name tag. It scores only once
// it has left the place it started on: the jump's own stumble on its ledge or pillar breaks nothing.
#include "engine/core/Ref.h"
#include "game/npc/NpcController.h"

class NameTag;

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

class PvpNpcController : public NpcController {
public:
    // Below its start by more than this (metres) it has left, whatever is under it.
    static constexpr float kLeaveDrop = 2.0f;

    eng::Ref<NameTag> nameTag;           // found beside the character when not authored
    float LastBoneBrokenTime = -999.0f;  // game time of the last bone counted

    void OnCreate() override;
    // Shows the name tag too.
    void OnStart() override;
    // While it stands, notes what it stands on.
    void OnUpdate() override;

    // It is a ragdoll and off the solid it stood on before it fell (no longer above it, or well
    // below it). Once true it stays true.
    bool HasLeftStart();
    // The solid it stood on before it fell; null if none was found.
    eng::SceneObject* StartGround() const { return _startGround.Get(); }

private:
    void NoteStart();

    eng::Ref<eng::Transform> _pelvis;
    eng::Ref<eng::SceneObject> _startGround;
    float _startHeight = 0.0f;
    bool _leftStart = false;
};
