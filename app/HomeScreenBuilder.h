#pragma once
// Builds the lobby's screens under the user-interface root: the home screen (normal and bonus
// level), the settings and the pause screen.
namespace eng {
class SceneObject;
}

class HomeScreenBuilder {
public:
    static void Build(eng::SceneObject& uiRoot);
};
