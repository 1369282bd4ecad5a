#pragma once
// A camera: lens settings and the math between world, view, viewport and screen. No drawing here;
// renderers read the matrices. The camera looks along its transform's +Z with +Y up and +X right.
#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace eng {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;

    // The first active and enabled camera whose object is tagged "MainCamera", in creation order.
    static Camera* Main();

    // Width over height: the screen's unless overridden.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect.reset(); }
    // The pixel size points are measured in: the screen's.
    int PixelWidth() const;
    int PixelHeight() const;

    // Right-handed view space looking down -Z, as GL expects: the transform's +Z turned into -Z.
    // Scale of the transform is ignored.
    glm::mat4 ViewMatrix() const;
    // GL clip space (depth -1..1).
    glm::mat4 ProjectionMatrix() const;

    // x and y from 0 to 1 across the view, origin bottom-left; z the distance in front of the camera
    // along its forward axis (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // As WorldToViewportPoint with x and y in pixels.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the near plane through a viewport point (z ignored).
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

private:
    std::optional<float> _aspect;
};

}  // namespace eng
