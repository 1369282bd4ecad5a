#pragma once
// The bodies a replay follows, by the names the recorder gives them and the player finds them by:
// each body's place in its tree ("level_01/Props/Passerby/Character/Model/Hips"), the n-th of a
// repeated place marked "#n". The same scene built again gives every body the same name.
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Transform;
class World;
}  // namespace eng

class ReplayTracks {
public:
    // Every active body of the world but the shop's preview character, which never falls.
    static std::vector<std::pair<std::string, eng::Transform*>> Bodies(const eng::World& world);
};
