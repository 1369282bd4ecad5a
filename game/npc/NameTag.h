#pragma once
// The floating name over a versus opponent: world-space text that follows its character and turns
// with the camera, so it always reads face on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>
#include <string>

namespace eng {
class Camera;
class TextMesh;
}  // namespace eng

class NameTag : public eng::Component {
public:
    eng::Ref<eng::TextMesh> nameText;  // the first text among the children when not authored
    eng::Ref<eng::Transform> target;   // authored: the body it floats over
    glm::vec3 offset{0.0f, 2.0f, 0.0f};
    float updateInterval = 0.1f;
    float maxVisibleDistance = 30.0f;
    eng::Ref<eng::Camera> mainCam;
    float timer = 0.0f;
    std::string characterName;

    // Finds the text.
    void OnCreate() override;
    // Finds the camera and draws a name no other tag in the level shows.
    void OnStart() override;
    // Follows the target and faces the way the camera looks.
    void OnLateUpdate() override;

    // Shown only within maxVisibleDistance of the camera.
    void UpdatePositionAndVisibility();

private:
    void Place(const eng::Camera& camera);
};
