#pragma once
// Builds the persistent user interface: the loading screen (spinner and 6 s bar), the touch
// blocker and the black fade cover above everything.
namespace eng {
class Scene;
}
struct GameAssets;

class LoadingScreenBuilder {
public:
    static void Build(eng::Scene& scene, const GameAssets& assets);
};
