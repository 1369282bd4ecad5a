#pragma once
// Builds the effect manager with the game's four effects: the glow of a breaking bone, the dust of a
// burst oil tank, the stone chips of the final landing and the ring of a bounce.
namespace eng {
class Scene;
}

class EffectBuilder {
public:
    static void Build(eng::Scene& scene);
};
