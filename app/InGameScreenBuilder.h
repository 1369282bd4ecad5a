#pragma once
// Builds the in-game screen (HUD) and the rate-us prompt under the user-interface root.
namespace eng {
class SceneObject;
}

class InGameScreenBuilder {
public:
    static void Build(eng::SceneObject& uiRoot);
};
