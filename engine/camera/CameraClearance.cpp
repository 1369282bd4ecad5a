#include "engine/camera/CameraClearance.h"

#include "engine/camera/CameraPose.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace eng {

namespace {
constexpr float kTiny = 1e-4f;
// Solids nested in one another are left one at a time; past this many the camera stays put.
constexpr int kMostEnclosures = 4;
// Room for the hits of one ray through a busy level; more grows the lists once.
constexpr size_t kHitRoom = 16;
// Where to look for room when the wanted line has too little, nearest first: degrees of yaw round
// the target and of elevation above the wanted line. Rising first: above is where a falling body is
// seen, and turning round it turns the picture (and the joystick's directions with it).
const glm::vec2 kSwings[] = {{0, 25},   {0, 50},  {0, 75},   {35, 20},  {-35, 20},  {35, 50},
                             {-35, 50}, {70, 30}, {-70, 30}, {120, 40}, {-120, 40}, {180, 45}};
constexpr float kHighest = 85.0f;  // degrees: never straight above, where yaw means nothing

glm::vec3 Swung(const glm::vec3& dir, glm::vec2 swing) {
    float yaw = std::atan2(dir.x, dir.z) + glm::radians(swing.x);
    float elevation = std::asin(std::clamp(dir.y, -1.0f, 1.0f)) + glm::radians(swing.y);
    elevation = std::clamp(elevation, -glm::radians(kHighest), glm::radians(kHighest));
    float flat = std::cos(elevation);
    return {flat * std::sin(yaw), std::sin(elevation), flat * std::cos(yaw)};
}
}  // namespace

CameraClearance::CameraClearance() {
    _fromTarget.reserve(kHitRoom);
    _fromCamera.reserve(kHitRoom);
}

void CameraClearance::Reset() {
    _distance = -1.0f;
    _clearFor = _lineClearFor = 0.0f;
    _swing = _swingGoal = glm::vec2(0.0f);
    _swung = false;
}

CameraClearance::Pose CameraClearance::Apply(const glm::vec3& wanted, const glm::vec3& target,
                                             float deltaTime) {
    glm::vec3 offset = wanted - target;
    float full = glm::length(offset);
    if ((settings.blockMask | settings.keepOutMask) == 0 || full < kTiny) {
        _distance = full;
        return {wanted};
    }
    const glm::vec3 wantedDir = offset / full;
    const float least = Least(full);

    // Swing off the wanted line when it has too little room; back once it has had room a while.
    const float lineRoom = Room(target, wantedDir, full);
    const bool lineHasRoom = lineRoom >= least;
    _lineClearFor = lineHasRoom ? _lineClearFor + deltaTime : 0.0f;
    if (!_swung && !lineHasRoom) {
        _swingGoal = FindSwing(target, wantedDir, full);
        _swung = true;
    } else if (_swung && lineHasRoom && _lineClearFor >= settings.releaseDelay) {
        _swingGoal = glm::vec2(0.0f);
        _swung = false;
    } else if (_swung && !lineHasRoom && Room(target, Swung(wantedDir, _swingGoal), full) < least) {
        _swingGoal = FindSwing(target, wantedDir, full);
    }
    bool first = _distance < 0.0f;
    // Where the camera is going has room: it swings there smoothly. Where it is has none: it cuts
    // there, rather than dive at the target on the way.
    bool cramped = _swing != _swingGoal && Room(target, Swung(wantedDir, _swing), full) < least;
    if (first || cramped)
        _swing = _swingGoal;
    else
        _swing += (_swingGoal - _swing) * DampFraction(settings.swingDamping, deltaTime);
    if (!_swung && glm::length(_swing) < 0.01f) _swing = glm::vec2(0.0f);
    const glm::vec3 dir = _swing == glm::vec2(0.0f) ? wantedDir : Swung(wantedDir, _swing);

    // Nothing moves in between: on the wanted line the room is the one measured above.
    float room = dir == wantedDir ? lineRoom : Room(target, dir, full);
    // Unhindered last frame (at its full distance): it follows the wanted distance as it is.
    const bool wasFree = !first && _distance >= _full - kTiny;
    _full = full;
    if (first || room < _distance || (wasFree && room >= _distance)) {
        // Into the clear at once: a camera late by a frame already sits in the solid.
        _distance = room;
        _clearFor = 0.0f;
    } else if (room > _distance) {
        _clearFor += deltaTime;
        if (_clearFor >= settings.releaseDelay)
            _distance += (room - _distance) * DampFraction(settings.releaseDamping, deltaTime);
    } else {
        _clearFor = 0.0f;
    }
    // The view turns with the swing, so the target keeps its place on the screen: round with the
    // yaw, and down by as much as the camera rose.
    Pose pose{target + dir * _distance};
    if (dir != wantedDir) {
        pose.yaw = glm::radians(_swing.x);
        pose.pitch =
            std::asin(std::clamp(dir.y, -1.0f, 1.0f)) - std::asin(std::clamp(wantedDir.y, -1.0f, 1.0f));
    }
    return pose;
}

float CameraClearance::Least(float full) const {
    return std::min(full, std::max(settings.minDistance, settings.keepShare * full));
}

glm::vec2 CameraClearance::FindSwing(const glm::vec3& target, const glm::vec3& wantedDir, float full) {
    const float least = Least(full);
    glm::vec2 best(0.0f);
    float bestRoom = -1.0f;
    for (glm::vec2 swing : kSwings) {
        float room = Room(target, Swung(wantedDir, swing), full);
        if (room >= least) return swing;
        if (room > bestRoom) {
            bestRoom = room;
            best = swing;
        }
    }
    return best;
}

float CameraClearance::Room(const glm::vec3& target, const glm::vec3& dir, float full) {
    float distance = full;
    if (settings.blockMask != 0) {
        // A ray finds the first solid on the line; the sphere, swept from a radius out (a sphere
        // that starts touching what the target lies on would report it at once), finds the solids
        // the line passes too close to.
        const float r = settings.radius;
        RaycastHit hit;
        if (Physics::Raycast(target, dir, full, settings.blockMask, hit))
            distance = std::max(hit.distance - r, 0.0f);
        if (distance > r &&
            Physics::SphereCast(target + dir * r, target + dir * full, r, settings.blockMask, hit))
            distance = std::min(distance, r + hit.distance);
    }
    if (settings.keepOutMask == 0) return distance;
    for (int i = 0; i < kMostEnclosures && distance > 0.0f; ++i) {
        float entry = EnclosingEntry(target, dir, distance);
        if (entry < 0.0f) break;
        distance = std::max(entry - settings.radius, 0.0f);
    }
    return distance;
}

float CameraClearance::EnclosingEntry(const glm::vec3& target, const glm::vec3& dir, float distance) {
    // A ray that starts inside a solid does not meet it. So the solids the ray from the target
    // enters but the ray back from the point never meets are the ones that hold the point.
    const glm::vec3 point = target + dir * distance;
    Physics::RaycastAll(target, dir, distance, settings.keepOutMask, _fromTarget);
    if (_fromTarget.empty()) return -1.0f;
    Physics::RaycastAll(point, -dir, distance, settings.keepOutMask, _fromCamera);
    for (const RaycastHit& entered : _fromTarget) {
        bool left = std::any_of(_fromCamera.begin(), _fromCamera.end(),
                                [&](const RaycastHit& back) { return back.collider == entered.collider; });
        if (!left) return entered.distance;
    }
    return -1.0f;
}

}  // namespace eng
