#pragma once
// Adds the versus parts to the screens the other builders made: on the home screen the rivals'
// names and a "Back" button in place of "Versus"; on the result screen the standings in place of
// the bone tallies.
namespace eng {
class SceneObject;
}

class VersusScreenBuilder {
public:
    // After the home and result screens are built under `uiRoot`.
    static void Build(eng::SceneObject& uiRoot);
};
