#pragma once
#include "game/ui/ShowRewarded.h"

// Builds the gameplay scene: the round managers and the user-interface root with every panel of a
// round, hidden until the flow shows them.
namespace eng {
class Scene;
}
struct GameAssets;
struct GameContent;

class GameplaySceneBuilder {
public:
    static void Build(eng::Scene& scene, const GameAssets& assets, const GameContent& content,
                      const ShowRewarded& rewarded = nullptr);
};
