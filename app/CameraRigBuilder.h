#pragma once
// Assembles the cameras of the gameplay scene: the rendering camera with its director and the
// view-keeping helpers, the main, X-ray and bonus virtual cameras, the X-ray window camera, and
// the manager that holds them.
namespace eng {
class Scene;
class Transform;
}  // namespace eng

class CameraManager;

class CameraRigBuilder {
public:
    // `fallTarget` is the falling player's ragdoll root, `runTarget` the bonus runner.
    static CameraManager* Build(eng::Scene& scene, eng::Transform& fallTarget, eng::Transform& runTarget);
};
