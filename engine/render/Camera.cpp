/*
 * Finds the main camera and converts points between world, viewport and pixels. The forward path
 * multiplies by the view and projection matrices; the way back builds a ray straight from the
 * field of view and aspect, without inverting a matrix. Nothing is cached, so a change to the
 * transform or lens counts from the next call, and both directions must keep using the same lens
 * values.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

namespace {
// Keeps points on the camera plane from dividing by zero; they land far off the view instead.
constexpr float kMinDepth = 1e-6f;
}  // namespace

// Null without a current runtime or a matching camera, so callers must check. Destroyed objects
// and components can still be in the lists and are skipped.
Camera* Camera::Main() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    // A walk over the objects instead of World::FindAllActive: this is asked every frame and must
    // not allocate.
    for (const auto& object : runtime->GetWorld().Objects()) {
        if (object->IsDestroyed() || !object->CompareTag("MainCamera")) continue;
        if (!object->GetScene() || !object->GetScene()->IsLoaded() || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            if (camera && !camera->IsDestroyed() && camera->Enabled()) return camera;
        }
    }
    return nullptr;
}

// An override wins over the pixel size; a height of zero gives 1 instead of a division by zero.
float Camera::Aspect() const {
    if (_aspect) return *_aspect;
    int height = PixelHeight();
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

int Camera::PixelWidth() const { return targetTexture.empty() ? Screen::width() : targetSize.x; }
int Camera::PixelHeight() const { return targetTexture.empty() ? Screen::height() : targetSize.y; }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::toMat4(t.Rotation());
    // The engine's forward is +Z; GL's view space looks down -Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    float w = clip.w;
    if (std::abs(w) < kMinDepth) w = w < 0.0f ? -kMinDepth : kMinDepth;
    // Behind the camera w is negative, which mirrors x and y, so check that z is positive before
    // using them.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const Transform& t = GetTransform();
    // Half the view's height at depth 1: at 60 degrees it is about 0.577, so viewport y = 1 gives
    // 0.577 and y = 0.5 gives 0.
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf,
                    1.0f);
    Ray ray;
    ray.direction = glm::normalize(t.Rotation() * local);
    // Local z is 1, so scaling by nearClipPlane puts the origin exactly on the near plane, even
    // for slanted rays.
    ray.origin = t.Position() + t.Rotation() * (local * nearClipPlane);
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    float width = static_cast<float>(PixelWidth()), height = static_cast<float>(PixelHeight());
    // A side of zero pixels falls back to the middle of the view.
    glm::vec3 viewport(width > 0.0f ? screen.x / width : 0.5f, height > 0.0f ? screen.y / height : 0.5f,
                       screen.z);
    return ViewportPointToRay(viewport);
}

}  // namespace eng
