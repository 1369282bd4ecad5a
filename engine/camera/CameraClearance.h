#pragma once
// Keeps a camera out of solids, as follow cameras do: from where the director wants the camera it
// pulls it along the line toward what it films, in front of the first solid on `blockMask` between
// the two, and out of any solid on `keepOutMask` it would sit inside (those may stand between: the
// game hides them or cuts a hole in them). Where that line leaves too little room (the target lies
// against a solid, as it does at every impact, or under one), the camera swings up or, failing
// that, round the target to the nearest side with room, and turns with the swing so the target
// keeps its place on the screen. It pulls in at once and lets the camera out again, or swings it
// back, only once the way has stayed clear for a moment, then with damping, so a solid that flickers
// past does not make it pump.
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

struct CameraClearanceSettings {
    uint32_t blockMask = 0;    // solids the camera never stands behind
    uint32_t keepOutMask = 0;  // solids it may stand behind but never inside
    float radius = 0.3f;       // room kept round the camera, more than its near plane needs
    // Less room along the wanted line than the larger of these (metres, share of the wanted
    // distance), and the camera swings round instead of closing in further.
    float minDistance = 0.8f;
    float keepShare = 0.45f;
    float releaseDelay = 0.3f;    // seconds the way must stay clear before the camera moves back
    float releaseDamping = 0.8f;  // seconds to ease back out (see DampFraction)
    float swingDamping = 0.35f;   // seconds to swing round the target
};

class CameraClearance {
public:
    CameraClearance();

    CameraClearanceSettings settings;

    struct Pose {
        glm::vec3 position{0.0f};
        // Radians to add to the wanted rotation's yaw (about world up) and pitch (positive down).
        float yaw = 0.0f, pitch = 0.0f;
    };
    // Where the camera may stand this frame, wanted at `wanted` while it films `target`. With both
    // masks empty it is `wanted`, unturned.
    Pose Apply(const glm::vec3& wanted, const glm::vec3& target, float deltaTime);
    // Forgets the easing: the next Apply goes straight to the clear place (a new shot).
    void Reset();
    // How far from the target the camera stood after the last Apply (negative before any).
    float Distance() const { return _distance; }
    // Degrees the camera has swung round the target from the wanted line: (yaw, elevation).
    glm::vec2 Swing() const { return _swing; }

private:
    // The room along `dir` from `target`, at most `full`: how far the camera can stand clear.
    float Room(const glm::vec3& target, const glm::vec3& dir, float full);
    // The entry distance of the keep-out solid holding the point `distance` along the ray, or a
    // negative number if it is in the open.
    float EnclosingEntry(const glm::vec3& target, const glm::vec3& dir, float distance);
    // The least room the camera takes before it swings, for a wanted distance.
    float Least(float full) const;
    // The swing (degrees of yaw and elevation) to the side with room, nearest first.
    glm::vec2 FindSwing(const glm::vec3& target, const glm::vec3& wantedDir, float full);

    float _distance = -1.0f;
    float _full = 0.0f;          // the wanted distance of the last Apply
    float _clearFor = 0.0f;      // seconds there has been more room than the camera takes
    float _lineClearFor = 0.0f;  // seconds the wanted line has had room while swung
    glm::vec2 _swing{0.0f}, _swingGoal{0.0f};
    bool _swung = false;                               // the goal is off the wanted line
    std::vector<RaycastHit> _fromTarget, _fromCamera;  // reused every frame
};

}  // namespace eng
