#pragma once
// A camera: lens settings and the math between world, view, viewport and screen. No drawing here;
// renderers read the matrices. The camera looks along its transform's +Z with +Y up and +X right.
#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a camera fills its picture with before it draws: the sky, or one flat colour.
enum class CameraClearFlags { Skybox, SolidColor };

// How a camera shades what it draws: lit as usual, or the X-ray look (every body a see-through
// cool blue with a bright edge; the "XRayBone" materials glowing inside, their cracks dark red).
enum class CameraStyle { Lit, XRay };

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;

    // The layers it draws, one bit per layer.
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // with SolidColor
    CameraStyle style = CameraStyle::Lit;
    // Empty: the camera draws onto the screen, and only the main camera does. Otherwise it draws
    // into the renderer's render texture of that name, targetSize pixels, every frame it is on;
    // then its aspect and pixel size are the texture's.
    std::string targetTexture;
    glm::ivec2 targetSize{512, 512};
    // With a target texture: draw it only while the interface showed it the frame before, so a
    // picture that is on screen now and then (a shop's preview) costs nothing the rest of the time.
    bool onlyWhenShown = false;

    // The first active and enabled camera whose object is tagged "MainCamera", in creation order.
    static Camera* Main();

    // Width over height: the screen's (or the target texture's) unless overridden.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect.reset(); }
    // The pixel size points are measured in: the screen's, or the target texture's.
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
