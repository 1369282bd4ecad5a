#pragma once
// The card a clip ends on: how many bones the fall broke and the coins they paid, over the fall's
// last frame, on a canvas of its own above everything.
namespace eng {
class Replay;
class Scene;
class SceneObject;
}  // namespace eng

namespace ReplayEndCard {

// Builds the card, hidden; show it by activating the object returned.
eng::SceneObject& Build(eng::Scene& scene, const eng::Replay& replay);

}  // namespace ReplayEndCard
