#pragma once
// Assembles the two players of the gameplay scene: the falling player of normal levels (walking
// capsule, movement, controller and a rig with breakable bones) and the bonus runner.
#include <cstdint>

namespace eng {
class Scene;
}

class PlayerBonusLevel;
class PlayerController;

class PlayerBuilder {
public:
    // `skin` is the worn skin's value; `groundMask` the layers steering treats as ground.
    static PlayerController* BuildPlayer(eng::Scene& scene, int skin, uint32_t groundMask);
    static PlayerBonusLevel* BuildRunner(eng::Scene& scene, int skin);
};
