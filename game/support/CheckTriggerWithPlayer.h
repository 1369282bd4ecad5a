#pragma once
// Runs an authored action when the player's character enters its trigger volume.
#include "engine/core/Component.h"
#include "game/ui/Action.h"

class CheckTriggerWithPlayer : public eng::Component {
public:
    // Authored; optional.
    Action OnTriggerWithPlayer;

    // When a collider enters the trigger: the action if that collider's object is tagged "Player".
    void OnTriggerEnter(eng::Collider& other) override;
};
