/*
 * Maps play time, the seconds since a state began, to clip time, and from that to a pose or a root
 * displacement. Sample resets the caller's pose before evaluating, so channels the pose function
 * leaves alone are at rest. RootDisplacement calls the root motion function unchecked;
 * RootMotionDelta tests for it first and is the way in.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<std::string> bones,
                             PoseFunction pose)
    : _name(std::move(name)), _length(length), _loop(loop), _bones(std::move(bones)), _pose(std::move(pose)) {
    // Written as a negation so that NaN is refused too.
    if (!(_length > 0.0f))
        throw std::invalid_argument("animation clip '" + _name + "' needs a positive length");
    if (_bones.size() > static_cast<size_t>(AnimationPose::kMaxBones))
        throw std::invalid_argument("animation clip '" + _name + "' drives too many bones");
}

int AnimationClip::Channel(const std::string& bone) const {
    for (size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i] == bone) return static_cast<int>(i);
    return -1;
}

void AnimationClip::AddEvent(float normalizedTime, std::string name) {
    AnimationEvent event{std::clamp(normalizedTime, 0.0f, 1.0f), std::move(name)};
    // upper_bound puts an event after those of equal time, which keeps them in the order they were
    // added.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

float AnimationClip::LocalTime(double playTime) const {
    if (playTime <= 0.0) return 0.0f;
    if (!_loop) return static_cast<float>(std::min(playTime, static_cast<double>(_length)));
    // With a length of 2, play time 4.5 gives 0.5 and 4.0 gives 0, not 2.
    return static_cast<float>(std::fmod(playTime, static_cast<double>(_length)));
}

void AnimationClip::Sample(double playTime, AnimationPose& pose) const {
    pose.Reset(_bones);
    if (_pose) _pose(LocalTime(playTime), pose);
}

glm::vec3 AnimationClip::RootDisplacement(double playTime) const {
    if (playTime <= 0.0) return _rootMotion(0.0f);
    if (!_loop) return _rootMotion(LocalTime(playTime));
    // With a length of 2, play time 5 is two whole cycles plus the displacement at 1 s.
    double cycles = std::floor(playTime / _length);
    glm::vec3 perCycle = _rootMotion(_length) - _rootMotion(0.0f);
    return perCycle * static_cast<float>(cycles) + _rootMotion(LocalTime(playTime));
}

glm::vec3 AnimationClip::RootMotionDelta(double fromTime, double toTime) const {
    if (!_rootMotion) return glm::vec3(0.0f);
    return RootDisplacement(toTime) - RootDisplacement(fromTime);
}

}  // namespace eng
