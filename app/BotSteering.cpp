#include "app/BotSteering.h"

#include "engine/core/Rng.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/DoorBonus.h"
#include "game/levels/Layers.h"
#include "game/levels/LevelProp.h"
#include "game/levels/LevelSolid.h"
#include "game/levels/PlayerBonusLevel.h"
#include "game/player/PlayerController.h"
#include "game/player/RagdollControl.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

namespace {

constexpr float kDeadBand = 0.35f;
// Aims further away than this, sideways, are out of reach in one drop.
constexpr float kReach = 8.0f;
// Nor are aims this far below: on the way down to them the body passes everything in between.
constexpr float kDepth = 14.0f;
// A hazard less far below than this is reached too slowly to break a bone on.
constexpr float kBreakingDrop = 3.5f;

// How long one way off a resting place is tried before another.
constexpr double kEscapeTry = 1.0;
// A landing this close to the aim needs no more steering.
constexpr float kOnCourse = 0.8f;
constexpr float kGravity = 9.81f;

float Axis(float delta) { return delta > kDeadBand ? 1.0f : delta < -kDeadBand ? -1.0f : 0.0f; }

bool WorthAiming(const LevelProp& prop) {
    return prop.kind == LevelPropKind::OilTank || prop.kind == LevelPropKind::Cushion ||
           prop.kind == LevelPropKind::Target;
}

}  // namespace

void BotSteering::PickAim(const glm::vec3& root) {
    // The next hazard below within reach that lies far enough down to break a bone on, as a player
    // who knows hazards pay aims at the one coming up; any solid below otherwise, a seeded pick
    // among them. Counts in one pass and walks to the pick in a second, with no lists.
    eng::World& world = eng::Runtime::Require().GetWorld();
    enum class Kind { None, Hazard, Ledge };
    auto kindOf = [&root](LevelSolid& solid) {
        if (solid.isTrigger) return Kind::None;
        glm::vec3 p = solid.GetTransform().Position();
        float across = std::hypot(p.x - root.x, p.z - root.z);
        if (p.y > root.y - 2.0f || p.y < root.y - kDepth || across > kReach) return Kind::None;
        LevelProp* prop = solid.Owner().GetComponent<LevelProp>();
        bool hazard = prop && WorthAiming(*prop) && p.y < root.y - kBreakingDrop;
        return hazard ? Kind::Hazard : Kind::Ledge;
    };
    int ledges = 0;
    LevelSolid* next = nullptr;
    world.ForEachActive<LevelSolid>([&](LevelSolid& solid) {
        Kind kind = kindOf(solid);
        ledges += kind == Kind::Ledge;
        if (kind == Kind::Hazard && (!next || solid.GetTransform().Position().y > next->GetTransform().Position().y))
            next = &solid;
    });
    if (next) {
        _aim = &next->GetTransform();
        return;
    }
    if (ledges == 0) {
        _aim = nullptr;
        return;
    }
    // The pick-th ledge, counted in the same order.
    int pick = eng::Random::Range(0, ledges);
    LevelSolid* chosen = world.FindFirstActive<LevelSolid>(
        [&](LevelSolid& solid) { return kindOf(solid) == Kind::Ledge && pick-- == 0; });
    _aim = chosen ? &chosen->GetTransform() : nullptr;
}

glm::vec2 BotSteering::Fall(const PlayerController& player) {
    RagdollControl* ragdoll = player.RagdollControl();
    eng::Transform* root = ragdoll ? ragdoll->RootIK() : nullptr;
    if (!root) return glm::vec2(0.0f);
    glm::vec3 p = root->Position();
    if (!_aim || _aim->Position().y > p.y - 0.5f) PickAim(p);

    // Resting on a ledge (no height lost for a while): head for the nearest edge of what it lies on.
    double now = eng::Time::time();
    if (p.y < _lowest - 0.3f || _lowestSince < 0.0) {
        _lowest = p.y;
        _lowestSince = now;
        _escape = glm::vec2(0.0f);
    }
    if (now - _lowestSince > 0.8) {
        // Still at rest a while after choosing a way off: that way is blocked, so try another.
        if (_escape == glm::vec2(0.0f)) {
            _escape = EscapeFrom(p);
            _escapeSince = now;
        } else if (now - _escapeSince > kEscapeTry) {
            _escape = AnotherEscape(_escape);
            _escapeSince = now;
        }
        return _escape;
    }
    // Holding the stick damps the body's spin, so in the air it steers only until the body is on
    // course for the aim and then lets go, as a skilled player flicks.
    eng::Rigidbody* body = ragdoll->RootBody();
    glm::vec3 v = body ? body->Velocity() : glm::vec3(0.0f);
    // On a slope it goes with it: climbing toward an aim costs more time than the aim pays.
    eng::RaycastHit under;
    const uint32_t mask = eng::Physics::AllLayers & ~(1u << Layers::Player);
    if (eng::Physics::Raycast(p, glm::vec3(0, -1, 0), 1.2f, mask, under) && under.collider) {
        glm::vec2 downhill(under.normal.x, under.normal.z);
        if (glm::length(downhill) > 0.15f) {
            downhill = glm::normalize(downhill);
            return {Axis(downhill.x), Axis(downhill.y)};
        }
    }
    if (!_aim) return glm::vec2(0.0f);
    // Where the body comes down at the aim's height on its present course.
    glm::vec3 target = _aim->Position();
    float drop = std::max(0.0f, p.y - target.y);
    float t = (v.y + std::sqrt(v.y * v.y + 2.0f * kGravity * drop)) / kGravity;
    glm::vec2 miss(target.x - (p.x + v.x * t), target.z - (p.z + v.z * t));
    if (glm::length(miss) < kOnCourse) return glm::vec2(0.0f);
    return {Axis(miss.x), Axis(miss.y)};
}

glm::vec2 BotSteering::EscapeFrom(const glm::vec3& root) const {
    eng::RaycastHit hit;
    glm::vec2 away(0.0f, 1.0f);
    // The ground under the rig, not its own bones.
    const uint32_t mask = eng::Physics::AllLayers & ~(1u << Layers::Player);
    if (eng::Physics::Raycast(root, glm::vec3(0, -1, 0), 3.0f, mask, hit) && hit.collider) {
        // Downhill off a slope; off a flat top, away from its middle.
        glm::vec2 downhill(hit.normal.x, hit.normal.z);
        glm::vec3 c = hit.collider->GetTransform().Position();
        glm::vec2 d(root.x - c.x, root.z - c.z);
        if (glm::length(downhill) > 0.15f) away = glm::normalize(downhill);
        else if (glm::length(d) > 0.1f) away = glm::normalize(d);
    }
    return {Axis(away.x), Axis(away.y)};
}

glm::vec2 BotSteering::AnotherEscape(const glm::vec2& tried) const {
    // The eight joystick directions; a seeded pick among the seven not just tried.
    static const glm::vec2 kWays[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    constexpr int kCount = static_cast<int>(sizeof kWays / sizeof kWays[0]);
    int skip = 0;
    for (int i = 0; i < kCount; ++i)
        if (kWays[i] == tried) skip = i;
    return kWays[(skip + 1 + eng::Random::Range(0, kCount - 1)) % kCount];
}

float BotSteering::Run(const PlayerBonusLevel& runner, int32_t money) {
    glm::vec3 p = runner.GetTransform().Position();
    // The row of doors straight ahead: the nearest z beyond the runner.
    float rowZ = std::numeric_limits<float>::infinity();
    std::vector<DoorBonus*> doors = eng::Runtime::Require().GetWorld().FindAllActive<DoorBonus>();
    for (DoorBonus* door : doors) {
        float z = door->GetTransform().Position().z;
        if (z > p.z + 0.5f) rowZ = std::min(rowZ, z);
    }
    DoorBonus* best = nullptr;
    for (DoorBonus* door : doors) {
        if (std::abs(door->GetTransform().Position().z - rowZ) > 0.5f) continue;
        if (!best || door->ProcessValue(money) > best->ProcessValue(money)) best = door;
    }
    if (!best) return 0.0f;
    float dx = best->GetTransform().Position().x - p.x;
    return std::abs(dx) < 0.2f ? 0.0f : std::clamp(dx * 4.0f, -8.0f, 8.0f);
}
