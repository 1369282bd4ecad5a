#pragma once
// A recorded fall: the world pose of every moving body at each sample, in the order of `tracks`,
// with the times they were taken, and the moments worth marking (breaks, sounds, effects) as
// events. Playing it back needs nothing else, so it shows the same fall on any machine.
//
// The file ("BFRP", a version, the payload's size and CRC-32, then the zlib-compressed payload)
// keeps positions to 2 mm and rotations to 1/2047 of a unit quaternion's components, each
// channel coded as its miss from a guess made of the samples before; the bodies other than the
// player's at half the rate. A file of another version, or a damaged one, is refused with its
// reason.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace eng {

struct ReplayPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ReplayEvent {
    double time = 0.0;     // unscaled seconds from the first sample
    std::string kind;      // "break", "sound", "fade", "stop", "xray"
    std::string name;      // the bone, the sound's cue
    std::string text;      // a rating word, a sound's playback settings
    int32_t value = 0;     // coins paid, or the key that ties a sound to its fade or stop
    glm::vec3 at{0.0f};
    float seconds = 0.0f;  // how long a fade or an X-ray close-up lasts
};

class Replay {
public:
    // 2: the bodies other than the player's kept at every other sample. Version 1 files still play.
    static constexpr uint32_t kVersion = 2;
    static constexpr uint32_t kOldestVersion = 1;
    // Larger than any fall could make (an hour of samples of a full versus scene): a file that
    // claims more is damaged.
    static constexpr size_t kMaxBytes = 64u << 20;

    // What the replay was taken in: enough to build the same scene again.
    int32_t levelIndex = 0;
    std::string scene;   // the level scene's name
    std::string skin;    // the player's skin
    uint32_t seed = 0;   // the run's seed, for the level's random looks
    bool versus = false;

    std::vector<std::string> tracks;  // the bodies (and cameras), one pose each per sample
    std::vector<double> times;        // unscaled seconds of each sample, from the first
    std::vector<double> gameTimes;    // game seconds of each sample (slow motion runs them slower)
    std::vector<ReplayPose> poses;    // samples × tracks, sample-major
    std::vector<float> fovs;          // the main camera's vertical field of view per sample
    std::vector<ReplayEvent> events;

    size_t SampleCount() const { return times.size(); }
    double Length() const { return times.empty() ? 0.0 : times.back(); }
    const ReplayPose& Pose(size_t sample, size_t track) const { return poses[sample * tracks.size() + track]; }
    // The pose of `track` at `time`, between the samples around it.
    ReplayPose PoseAt(double time, size_t track) const;
    float FovAt(double time) const;
    int TrackIndex(const std::string& name) const;
    // How many samples apart the file keeps a track: the player's bones and the cameras at every
    // one, everything else (opponents, bystanders, props) at every other, filled in between.
    static int Stride(const std::string& track);

    std::vector<uint8_t> Encode() const;
    // False with the reason for a file of another version, a damaged one or one that is too big.
    static bool Decode(const std::vector<uint8_t>& bytes, Replay& out, std::string& error);
    bool Save(const std::string& path, std::string& error) const;
    static bool Load(const std::string& path, Replay& out, std::string& error);

private:
    // The sample at or before `time` and how far on toward the next one.
    void Locate(double time, size_t& sample, float& t) const;
};

}  // namespace eng
