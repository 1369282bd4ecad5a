// The sound manager's requests that pick for the caller: the opponents' breaks within their cap, and
// the ambient bed of a level group, with a bed for any group the table does not know.
#include "fixtures/TestScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Request {
    const AudioCueSO* cue;
    const AudioConfigurationSO* config;
    glm::vec3 position;
};

// A sound manager whose channel writes down every play request instead of playing it.
struct RequestRig {
    TestScene scene;
    eng::Runtime& runtime = *scene;
    std::vector<Request> requests;
    SoundManager* sound = nullptr;
    AudioCueEventChannelSO* channel = nullptr;
    AudioConfigurationSO* opponent = nullptr;

    AudioCueSO* Cue(const std::string& name) { return runtime.Assets().Create<AudioCueSO>(name); }

    RequestRig() {
        channel = runtime.Assets().Create<AudioCueEventChannelSO>("SFX");
        channel->OnAudioCuePlayRequested.Add(
            this, [this](AudioCueSO* cue, const AudioConfigurationSO* config, glm::vec3 position) {
                requests.push_back({cue, config, position});
                return AudioCueKey{static_cast<int32_t>(requests.size()), cue};
            });
        opponent = runtime.Assets().Create<AudioConfigurationSO>("Opponent");
        eng::SceneObject* object = scene.Create("SoundManager");
        object->SetActive(false);
        object->AddComponent<eng::AudioSource>();
        sound = object->AddComponent<SoundManager>();
        sound->_playSFXOn = channel;
        sound->_audioConfig = runtime.Assets().Create<AudioConfigurationSO>("Flat");
        sound->_audioConfig_3D = runtime.Assets().Create<AudioConfigurationSO>("Placed");
        sound->_audioConfig_Opponent = opponent;
        sound->_mapper.Set(TypeSound::SFX_Break_Bone_HandLeg, Cue("light"));
        sound->_mapper.Set(TypeSound::SFX_Break_Bone_Other, Cue("heavy"));
        sound->_ambience = {{"City", Cue("city")}, {"Wilds", Cue("wilds")}};
        sound->_defaultAmbience = Cue("air");
        object->SetActive(true);
        runtime.RunFrames(1);
    }
};

TEST(SoundRequestsTest, OpponentsBreaksArePlacedQuieterAndNoMoreThanTwoSoundAtOnce) {
    RequestRig rig;
    const glm::vec3 where(4.0f, -20.0f, 7.0f);
    // Six opponents land in the same frame: two cracks, the rest dropped.
    int heard = 0;
    for (int i = 0; i < 6; ++i)
        if (rig.sound->PlayOpponentBreak(i % 2 ? TypeBone::Skull : TypeBone::Leg_Left_1, where) !=
            AudioCueKey::Invalid)
            ++heard;
    EXPECT_EQ(heard, 2);
    ASSERT_EQ(rig.requests.size(), 2u);
    EXPECT_EQ(rig.requests[0].cue->Name(), "light");
    EXPECT_EQ(rig.requests[1].cue->Name(), "heavy");
    EXPECT_EQ(rig.requests[0].config, rig.opponent);
    EXPECT_EQ(rig.requests[0].position, where);
    // Once those have died away (in real time), the next ones sound again.
    rig.runtime.RunFor(0.5);
    EXPECT_NE(rig.sound->PlayOpponentBreak(TypeBone::Ribs, where), AudioCueKey::Invalid);
    EXPECT_EQ(rig.requests.size(), 3u);
}

TEST(SoundRequestsTest, ALevelGroupGetsItsBedAndAnyOtherGroupTheDefault) {
    struct Case {
        const char* group;
        const char* bed;
    };
    const Case cases[] = {{"LevelGroup_City", "city"},
                          {"LevelGroup_Wilds", "wilds"},
                          {"LevelGroup_Docks", "air"},  // a group added later
                          {"", "air"}};                 // versus: no group
    RequestRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        rig.requests.clear();
        EXPECT_NE(rig.sound->PlayAmbience(c.group), AudioCueKey::Invalid);
        ASSERT_EQ(rig.requests.size(), 1u);
        EXPECT_EQ(rig.requests[0].cue->Name(), c.bed);
    }
}

}  // namespace
