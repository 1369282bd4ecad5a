/*
 * Keeps a name label above a target and turned like the camera. OnStart() picks the name and
 * writes it to the text, then OnLateUpdate() moves the label. The camera is looked up again while
 * it is missing, and nothing is placed until both it and the target exist.
 */
#include "game/npc/NameTag.h"

#include "engine/core/Logger.h"
#include "engine/core/Rng.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/npc/UtilGame.h"
#include "game/support/FormatText.h"

#include <glm/geometric.hpp>
#include <vector>

namespace {

// Leaves self out because its candidate is already stored in characterName and would match itself.
bool TakenByAnother(const NameTag& self, const std::string& name) {
    for (NameTag* other : eng::Runtime::Require().GetWorld().FindAllActive<NameTag>())
        if (other != &self && other->characterName == name) return true;
    return false;
}

}  // namespace

void NameTag::OnCreate() {
    if (!nameText) nameText = Owner().GetComponentInChildren<eng::TextMesh>(true);
}

void NameTag::OnStart() {
    mainCam = eng::Camera::Main();
    // A name twice in one fall would leave "who broke most" unclear: draw again while it is taken.
    constexpr int kCount = static_cast<int>(UtilGame::NAMES.size());
    // Bounded, so it ends even when there are more tags than names; the last draw is then kept
    // although another tag has it.
    for (int tries = 0; tries < kCount; ++tries) {
        characterName = UtilGame::NAMES[static_cast<size_t>(eng::Random::Range(0, kCount))];
        if (!TakenByAnother(*this, characterName)) break;
    }
    if (nameText) nameText->text = characterName;
}

// Callers must have checked target. Copying the camera's rotation keeps the text parallel to the
// screen rather than aimed at the camera's position.
void NameTag::Place(const eng::Camera& camera) {
    GetTransform().SetPosition(target->Position() + offset);
    GetTransform().SetRotation(camera.GetTransform().Rotation());
}

void NameTag::OnLateUpdate() {
    // The level can wake before the gameplay scene's camera does.
    if (!mainCam) mainCam = eng::Camera::Main();
    if (!target || !mainCam) return;
    Place(*mainCam);
    timer += eng::Time::deltaTime();
    if (timer >= updateInterval) timer = 0.0f;
}

void NameTag::UpdatePositionAndVisibility() {
    if (!target || !mainCam) return;
    float distance = glm::length(mainCam->GetTransform().Position() - target->Position());
    bool visible = distance < maxVisibleDistance;
    eng::Logger::Info(FormatText("Distance to target: {0}, Is Visible: {1}", distance, visible));
    if (visible) Place(*mainCam);
    if (Owner().ActiveSelf() != visible) Owner().SetActive(visible);
}
