#pragma once
// Builds the gameplay scene: the round managers and the user-interface root with every panel of a
// round, hidden until the flow shows them.
namespace eng {
class Scene;
}
struct GameAssets;

class GameplaySceneBuilder {
public:
    static void Build(eng::Scene& scene, const GameAssets& assets);
};
