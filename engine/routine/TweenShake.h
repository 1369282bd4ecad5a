#pragma once
// A rotation shake: the transform's local rotation wobbles along a random path of `vibrato`
// swings per second around the rotation it had when the shake started, and ends exactly there.
#include "engine/routine/TweenCore.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

class Transform;

class TweenShake : public TweenCore {
public:
    Transform* transform = nullptr;
    glm::vec3 strength{0.0f};  // peak degrees per local axis
    int vibrato = 10;
    float randomness = 90.0f;  // degrees a swing may turn away from straight back
    bool fadeOut = true;       // swings shrink toward the end

protected:
    void Startup() override;
    void Apply(const LoopPosition& at) override;

private:
    glm::quat _original{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> _points;  // Euler offsets in degrees; the first and the last are zero
};

}  // namespace eng
