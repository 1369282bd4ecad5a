#pragma once
// A procedural clip: a length, a loop flag, a pose function of time over a fixed list of bones,
// named events at normalised times and, optionally, a root displacement that an animator with
// root motion turns into movement of its object. Build it, then share it as a const clip.
#include "engine/anim/AnimationPose.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct AnimationEvent {
    float time;  // normalised, 0..1
    std::string name;
};

class AnimationClip {
public:
    // Fills the clip's channels (indices into Bones()) for `time` seconds, 0..Length().
    using PoseFunction = std::function<void(float time, AnimationPose& pose)>;
    // Displacement of the root from the clip's start at `time` seconds, in the object's local axes.
    using RootMotionFunction = std::function<glm::vec3(float time)>;

    // Throws std::invalid_argument for a length that is not positive or more than
    // AnimationPose::kMaxBones bones.
    AnimationClip(std::string name, float length, bool loop, std::vector<std::string> bones,
                  PoseFunction pose);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<std::string>& Bones() const { return _bones; }
    int Channel(const std::string& bone) const;

    // Events stay sorted by time; a time outside 0..1 is clamped.
    void AddEvent(float normalizedTime, std::string name);
    const std::vector<AnimationEvent>& Events() const { return _events; }

    void SetRootMotion(RootMotionFunction rootMotion) { _rootMotion = std::move(rootMotion); }
    bool HasRootMotion() const { return static_cast<bool>(_rootMotion); }
    // Root displacement between two play times (seconds since the state began; loops wrap and
    // accumulate one whole cycle per wrap, other clips hold their end).
    glm::vec3 RootMotionDelta(double fromTime, double toTime) const;

    // Play time (seconds since the state began) to clip time: wrapped for loops, else clamped.
    float LocalTime(double playTime) const;
    // Resets `pose` to this clip's bones at rest and evaluates the pose function at `playTime`.
    void Sample(double playTime, AnimationPose& pose) const;

private:
    glm::vec3 RootDisplacement(double playTime) const;

    std::string _name;
    float _length;
    bool _loop;
    std::vector<std::string> _bones;
    PoseFunction _pose;
    RootMotionFunction _rootMotion;
    std::vector<AnimationEvent> _events;
};

}  // namespace eng
