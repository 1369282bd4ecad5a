#pragma once
// One sampled pose of a clip: for each bone the clip drives, a local rotation (applied on top of the
// bone's rest rotation) and an optional offset from its rest position. A fixed-size buffer owned
// by whoever samples, so evaluating a clip every frame never allocates.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string_view>

namespace eng {

struct BonePose {
    std::string_view bone;  // points into the clip's bone list
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 offset{0.0f};
    bool hasOffset = false;
};

class AnimationPose {
public:
    // Enough for the humanoid rig (eleven bones) with room for props.
    static constexpr int kMaxBones = 16;

    int Count() const { return _count; }
    BonePose& operator[](int channel) { return _bones[static_cast<size_t>(channel)]; }
    const BonePose& operator[](int channel) const { return _bones[static_cast<size_t>(channel)]; }

    void SetRotation(int channel, const glm::quat& rotation) { (*this)[channel].rotation = rotation; }
    void SetOffset(int channel, const glm::vec3& offset) {
        BonePose& b = (*this)[channel];
        b.offset = offset;
        b.hasOffset = true;
    }

    const BonePose* Find(std::string_view bone) const {
        for (int i = 0; i < _count; ++i)
            if (_bones[static_cast<size_t>(i)].bone == bone) return &_bones[static_cast<size_t>(i)];
        return nullptr;
    }

    // Every channel back to rest, named after `bones` (at most kMaxBones).
    template <class Names> void Reset(const Names& bones) {
        _count = 0;
        for (const auto& name : bones) {
            if (_count == kMaxBones) break;
            _bones[static_cast<size_t>(_count++)] =
                BonePose{name, {1.0f, 0.0f, 0.0f, 0.0f}, glm::vec3(0.0f), false};
        }
    }

private:
    std::array<BonePose, kMaxBones> _bones{};
    int _count = 0;
};

}  // namespace eng
