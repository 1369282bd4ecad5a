#include "game/levels/EmergencyService.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"
#include "game/flow/GameMaster.h"

#include <glm/geometric.hpp>

namespace {

constexpr float kStopInFront = 2.5f;   // where it stops, in front of the character
constexpr float kComeFromSide = 5.0f;  // how far to the character's right it appears

// `v` along the ground, unit length; zero when it points (almost) straight up or down.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    float length = glm::length(v);
    return length < 1e-5f ? glm::vec3(0.0f) : v / length;
}

}  // namespace

void EmergencyService::Show(eng::Transform* rootIK) {
    Owner().SetActive(true);
    StartRoutine(IE_Show(rootIK));
}

eng::Routine EmergencyService::IE_Show(eng::Ref<eng::Transform> rootIK) {
    // Nothing to drive to.
    eng::Transform* root = rootIK.Get();
    if (!root) co_return;
    glm::vec3 ground = root->Position();
    ground.y = 0.0f;
    glm::vec3 front = Flat(root->Forward());
    glm::vec3 side = Flat(root->Right());

    eng::Transform& self = GetTransform();
    glm::vec3 stop = ground + kStopInFront * front;
    self.SetPosition(stop + kComeFromSide * side);
    // Facing the way it drives in (a zero side leaves the rotation alone).
    self.LookAt(self.Position() - side);
    eng::Tweens::Move(self, stop, 1.0f).SetEase(eng::Ease::Linear);
    co_await eng::WaitForSeconds(1.0f);

    eng::Tweens::Move(GetTransform(), ground, 0.5f).SetEase(eng::Ease::Linear);
    co_await eng::WaitForSeconds(0.5f);
    co_await eng::WaitForSeconds(0.5f);
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}
