#pragma once
// How the bot steers: toward hazards and the ground while falling, toward the richest door on a
// bonus run. It reads the level as a player sees it and answers with joystick keys or a drag.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class PlayerController;
class PlayerBonusLevel;

class BotSteering {
public:
    // The joystick direction (x, z each -1, 0 or 1) that brings the falling player toward its
    // current aim; picks a new aim (seeded) once the old one is passed or gone.
    glm::vec2 Fall(const PlayerController& player);
    // Forgets the last round's aim.
    void Reset() { *this = BotSteering(); }
    // The horizontal drag, in pixels this frame, that lines the runner up with the door of the
    // next row that leaves it the most coins.
    float Run(const PlayerBonusLevel& runner, int32_t money);

private:
    void PickAim(const glm::vec3& root);
    // A direction off the solid under `root`, toward its nearest side.
    glm::vec2 EscapeFrom(const glm::vec3& root) const;
    // A joystick direction other than `tried`, for when it did not get the body moving.
    glm::vec2 AnotherEscape(const glm::vec2& tried) const;

    eng::Ref<eng::Transform> _aim;
    float _lowest = 0.0f;        // the lowest height the root reached
    double _lowestSince = -1.0;  // when it got there
    glm::vec2 _escape{0.0f};
    double _escapeSince = 0.0;  // when _escape was chosen
};
