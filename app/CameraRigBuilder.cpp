#include "app/CameraRigBuilder.h"

#include "engine/audio/AudioListener.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/levels/CutoutObject.h"
#include "game/levels/DetectObjectHide.h"
#include "game/levels/Layers.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraXRayUI.h"

namespace {

// Makes one virtual camera that both follows and looks at the same target. `damping` is split into
// its x, y and z for the follow settings; the aim settings are the same for every camera made
// here.
eng::VirtualCamera* VirtualCamera(eng::Scene& scene, const char* name, int priority, eng::Transform& target,
                                  const glm::vec3& offset, const glm::vec3& damping) {
    eng::SceneObject* object = scene.CreateObject(name);
    auto* camera = object->AddComponent<eng::VirtualCamera>();
    camera->priority = priority;
    camera->follow = &target;
    camera->lookAt = &target;
    camera->followSettings = eng::CameraFollowSettings{offset, damping.x, damping.y, damping.z};
    camera->aimSettings = eng::CameraAimSettings{0.1f, 0.1f};
    // Each goes live when the round or the break sequence switches it on.
    object->SetActive(false);
    return camera;
}

}  // namespace

CameraManager* CameraRigBuilder::Build(eng::Scene& scene, eng::Transform& fallTarget,
                                       eng::Transform& runTarget) {
    eng::SceneObject* main = scene.CreateObject("MainCamera");
    main->SetTag("MainCamera");
    main->GetTransform().SetPosition(fallTarget.Position() + glm::vec3(0.0f, 4.0f, -7.0f));
    auto* camera = main->AddComponent<eng::Camera>();
    camera->fieldOfView = 60.0f;
    // The bones inside the bodies are for the X-ray window only.
    camera->cullingMask = ~(1u << Layers::XRay);
    auto* brain = main->AddComponent<eng::CameraBrain>();
    // Never inside a solid: in front of the level's solids between the camera and the character,
    // out of a wall or hideable prop it would sit in (those it may stand behind: they are cut open
    // or hidden below, after the brain has placed the camera each frame).
    brain->clearance.settings.blockMask = LayerMask::Of({Layers::Default, Layers::Enviroment}).value;
    brain->clearance.settings.keepOutMask = LayerMask::Of({Layers::Wall, Layers::Hideable}).value;
    main->AddComponent<eng::AudioListener>();
    auto* hide = main->AddComponent<DetectObjectHide>();
    hide->_layerCheck = LayerMask::Of({Layers::Hideable});
    hide->_target = &fallTarget;
    auto* cutout = main->AddComponent<CutoutObject>();
    cutout->targetObject = &fallTarget;
    cutout->wallMask = LayerMask::Of({Layers::Wall});

    // Above and behind the fall, looking down past the character at what is coming.
    eng::VirtualCamera* mainCam =
        VirtualCamera(scene, "CM_Main", 0, fallTarget, {0.0f, 4.5f, -6.0f}, {0.4f, 0.2f, 0.4f});
    eng::VirtualCamera* xRayCam =
        VirtualCamera(scene, "CM_XRay", 10, fallTarget, {0.8f, 0.4f, -2.2f}, {2, 2, 2});
    eng::VirtualCamera* bonusCam =
        VirtualCamera(scene, "CM_Bonus", 5, runTarget, {0.0f, 4.0f, -8.0f}, {0.3f, 0.3f, 0.0f});

    eng::SceneObject* window = scene.CreateObject("CameraXRayUI");
    // The X-ray window's picture: the player's body see-through over its glowing bones, on a dark
    // monitor blue, into the render texture the HUD shows.
    auto* xRayLens = window->AddComponent<eng::Camera>();
    xRayLens->fieldOfView = 40.0f;
    xRayLens->nearClipPlane = 0.05f;
    xRayLens->farClipPlane = 60.0f;
    xRayLens->cullingMask = (1u << Layers::Player) | (1u << Layers::XRay);
    xRayLens->style = eng::CameraStyle::XRay;
    xRayLens->clearFlags = eng::CameraClearFlags::SolidColor;
    xRayLens->backgroundColor = {0.03f, 0.09f, 0.17f, 1.0f};
    xRayLens->targetTexture = "xray";
    xRayLens->targetSize = {512, 512};
    auto* xRayWindow = window->AddComponent<CameraXRayUI>();
    // In front of the bone, a little to its side and above.
    xRayWindow->_offset = {0.4f, 0.2f, 1.0f};
    xRayWindow->_speed = 8.0f;
    window->SetActive(false);

    auto* manager = scene.CreateObject("CameraManager")->AddComponent<CameraManager>();
    manager->_brain = brain;
    manager->_mainCam = mainCam;
    manager->_xRayCam = xRayCam;
    manager->_cameraXRay = xRayWindow;
    manager->_camLevelBonus = bonusCam;
    manager->_mainNormalCam = camera;
    return manager;
}
