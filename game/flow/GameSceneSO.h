#pragma once
// Descriptors of the game's scenes: what a scene is for and which scene of the build list it is.
#include "game/support/DescriptionBaseSO.h"

#include <cstdint>
#include <string>

enum class GameSceneType : int32_t {
    Location = 0,
    Menu = 1,
    Initialisation = 2,
    PersistentManagers = 3,
    Gameplay = 4,
    Art = 5,
};

class GameSceneSO : public DescriptionBaseSO {
public:
    GameSceneType sceneType = GameSceneType::Location;
    // The scene's name in the build list; loaded additively by name.
    std::string sceneReference;
};

class GameplaySO : public GameSceneSO {};
class MenuSO : public GameSceneSO {};
class PersistentManagersSO : public GameSceneSO {};

class LocationSO : public GameSceneSO {
public:
    std::string Name;
};
