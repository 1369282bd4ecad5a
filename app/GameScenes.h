#pragma once
// The build list of the game and the code that assembles each scene: 0 initialisation, 1 persistent
// managers, 2 gameplay, then one scene per level file.
#include "app/GameContent.h"
#include "game/ui/ShowRewarded.h"

#include <cstdint>

namespace eng {
class Runtime;
class SceneManager;
}  // namespace eng

class GameScenes {
public:
    static constexpr const char* kInitialisation = "Initialisation";
    static constexpr const char* kPersistentManagers = "PersistentManagers";
    static constexpr const char* kGameplay = "Gameplay";

    // With `startLevel` >= 0 the first round plays that level, whatever the save says. `rewarded`,
    // asked at every build of a round, gives what plays the screens' rewarded videos (none: their
    // video buttons stay hidden).
    static void Register(eng::SceneManager& scenes, GameContent content, int32_t startLevel = -1,
                         std::function<ShowRewarded()> rewarded = nullptr);
    // Starts the app: the initialisation scene loads the persistent managers, which load the round.
    static void Boot(eng::Runtime& runtime);
};
