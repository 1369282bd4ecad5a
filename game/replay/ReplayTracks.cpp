/*
 * Names the world's active rigid bodies by their path in the scene tree, so that a replay's tracks
 * can be matched to them.
 */
#include "game/replay/ReplayTracks.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

#include <map>

namespace {

std::string PathOf(const eng::Transform& transform) {
    std::string path = transform.Owner().Name();
    for (const eng::Transform* up = transform.Parent(); up; up = up->Parent()) path = up->Owner().Name() + "/" + path;
    return path;
}

}  // namespace

std::vector<std::pair<std::string, eng::Transform*>> ReplayTracks::Bodies(const eng::World& world) {
    std::vector<std::pair<std::string, eng::Transform*>> bodies;
    std::map<std::string, int> seen;
    for (eng::Rigidbody* body : world.FindAllActive<eng::Rigidbody>()) {
        eng::Transform& transform = body->Owner().GetTransform();
        std::string name = PathOf(transform);
        if (name.rfind("PlayerPreview/", 0) == 0) continue;
        // Counts earlier bodies with this path: three alike become "A", "A#1" and "A#2". The
        // numbers follow the order FindAllActive returns, so that order must match between
        // recording and playback.
        int n = seen[name]++;
        if (n > 0) name += "#" + std::to_string(n);
        bodies.emplace_back(std::move(name), &transform);
    }
    return bodies;
}
