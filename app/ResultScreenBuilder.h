#pragma once
// Builds the result screens of a won round and the leaderboard under the user-interface root.
namespace eng {
class SceneObject;
}

class ResultScreenBuilder {
public:
    // Buttons are named "Take", "Multiply" (on both result screens) and "Next" (leaderboard).
    static void Build(eng::SceneObject& uiRoot);
};
