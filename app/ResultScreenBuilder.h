#pragma once
// Builds the result screens of a won round and the leaderboard under the user-interface root.
namespace eng {
class SceneObject;
}

class ResultScreenBuilder {
public:
    static void Build(eng::SceneObject& uiRoot);
};
