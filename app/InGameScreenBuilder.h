#pragma once
// Builds the in-game screen (HUD) and the rate-us prompt under the user-interface root.
namespace eng {
class SceneObject;
class Text;
}  // namespace eng

class InGameScreenBuilder {
public:
    static void Build(eng::SceneObject& uiRoot);
    // The X-ray window (its frame, the lens's picture, the glass, the tag) on `panel`, hidden.
    static eng::SceneObject* BuildXRayWindow(eng::SceneObject& panel);
    // The rating word over the fall ("GREAT! +20"), coloured by its word, hidden.
    static eng::Text* BuildRatingWord(eng::SceneObject& panel);
};
