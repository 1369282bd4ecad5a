#pragma once
// The build list of the game and the code that assembles each scene.
#include "app/GameContent.h"

namespace eng {
class Runtime;
class SceneManager;
}  // namespace eng

class GameScenes {
public:
    static constexpr const char* kInitialisation = "Initialisation";
    static constexpr const char* kPersistentManagers = "PersistentManagers";

    static void Register(eng::SceneManager& scenes, GameContent content);
    // Starts the app: the initialisation scene loads the persistent managers.
    static void Boot(eng::Runtime& runtime);
};
