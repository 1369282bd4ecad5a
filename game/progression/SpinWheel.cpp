/*
 * Turns a wheel to a slot over spinTime as a routine. Spin computes the target angle and starts
 * IE_Turn, which eases the z angle frame by frame, then clears spinning and runs the callback.
 */
#include "game/progression/SpinWheel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace {

float ZAngle(const eng::Transform& t) {
    float z = std::fmod(t.LocalEulerAngles().z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

void SetZAngle(eng::Transform& t, float z) {
    glm::vec3 euler = t.LocalEulerAngles();
    euler.z = z;
    t.SetLocalEulerAngles(euler);
}

}  // namespace

bool SpinWheel::Spin(int weapon, Action callBack) {
    if (spinning) return false;
    _callBack = std::move(callBack);
    // Whole turns for the length of the spin, then the slot's offset.
    const float target = 360.0f * spinTime - anglePerItem * static_cast<float>(weapon) + 180.0f;
    spinning = true;
    StartRoutine(IE_Turn(target));
    return true;
}

// The slot's offset as in Spin, without the turns. At 60 degrees per slot, slot 4 gives 180 - 240
// = -60, returned as 300.
float SpinWheel::RestAngle(int slot) const {
    float angle = std::fmod(180.0f - anglePerItem * static_cast<float>(slot), 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

eng::Routine SpinWheel::IE_Turn(float target) {
    spinning = true;
    double timer = 0.0;
    eng::Transform* wheel = content.Get();
    const float start = wheel ? ZAngle(*wheel) : 0.0f;
    const float distance = target - start;
    while (timer < spinTime) {
        if (eng::Transform* t = content.Get())
            SetZAngle(*t, start + distance * static_cast<float>(eng::EvaluateEase(animationCurve, timer / spinTime)));
        timer += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    // The loop ends without drawing progress 1, so the exact end angle is set here.
    if (eng::Transform* t = content.Get()) SetZAngle(*t, start + distance);
    spinning = false;
    if (_callBack) {
        // Moved out first, so that the callback can start a new Spin and store its own.
        Action done = std::move(_callBack);
        _callBack = nullptr;
        done();
    }
}
