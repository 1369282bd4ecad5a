#include "app/PreviewBuilder.h"

#include "app/SkinWardrobe.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidClips.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/levels/Layers.h"
#include "game/player/HumanoidRigBuilder.h"
#include "game/progression/PlayerPreview.h"
#include "game/progression/SkinDict.h"

#include <memory>
#include <string>

namespace {

// Far below every level, where the main camera never looks.
const glm::vec3 kStage{0.0f, -500.0f, 0.0f};

// "Cheer" 0 to 3 picks the cheer a "CheerTrigger" plays; the fourth is a jump for joy.
std::shared_ptr<eng::AnimatorController> CheerController() {
    auto c = std::make_shared<eng::AnimatorController>();
    c->SetName("Preview");
    c->AddInt("Cheer", 0);
    c->AddTrigger("CheerTrigger");
    c->AddState("Idle", eng::HumanoidClips::Idle());
    c->defaultState = "Idle";
    for (int v = 0; v < 4; ++v) {
        const std::string state = "Cheer" + std::to_string(v + 1);
        // State names run one ahead of the integer: v = 0 makes Cheer1, and v = 3 makes Cheer4
        // with the jump clip.
        c->AddState(state, v < 3 ? eng::HumanoidClips::Cheer(v) : eng::HumanoidClips::Jump());
        eng::AnimatorTransition& in = c->AddAnyStateTransition(state, 0.2f)
                                          .When(eng::AnimatorCondition::Trigger("CheerTrigger"))
                                          .When(eng::AnimatorCondition::IntEquals("Cheer", v));
        // Lets the same cheer restart when it is triggered again while still playing.
        in.canTransitionToSelf = true;
        // Exit time 1 lets the clip play through once before it blends back to Idle.
        c->AddTransition(state, "Idle", 0.2f).WithExitTime(1.0f);
    }
    return c;
}

}  // namespace

PlayerPreview* PreviewBuilder::Build(eng::Scene& scene, TypeSkin worn) {
    eng::SceneObject* root = scene.CreateObject("PlayerPreview");
    root->SetActive(false);
    root->GetTransform().SetPosition(kStage);
    HumanoidRigOptions options;
    options.layer = Layers::Default;
    options.look = HumanoidLook::OfSkin(static_cast<int32_t>(worn));
    HumanoidRig rig = HumanoidRigBuilder::Build(root->GetTransform(), options);
    rig.animator->SetController(CheerController());
    auto* preview = root->AddComponent<PlayerPreview>();
    preview->_animator = rig.animator;
    preview->skinDict = SkinWardrobe::Fit(*rig.model.Get(), worn);

    // A full-length portrait from a little above the waist, far enough back that a cheer's raised
    // hands stay in the picture.
    eng::SceneObject* camera = eng::SceneObject::Create("PreviewCamera", &root->GetTransform());
    camera->GetTransform().SetPosition(kStage + glm::vec3(0.0f, 1.2f, 3.9f));
    camera->GetTransform().LookAt(kStage + glm::vec3(0.0f, 1.0f, 0.0f));
    auto* lens = camera->AddComponent<eng::Camera>();
    lens->fieldOfView = 40.0f;
    lens->SetAspect(1.0f);
    lens->nearClipPlane = 0.1f;
    lens->farClipPlane = 12.0f;
    lens->clearFlags = eng::CameraClearFlags::SolidColor;
    // Clear to nothing: the screen's own stage light shows round the figure (its image keeps the
    // texture's alpha).
    lens->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    lens->targetTexture = PreviewBuilder::kTexture;
    lens->targetSize = {512, 512};
    lens->onlyWhenShown = true;
    root->SetActive(true);
    return preview;
}
