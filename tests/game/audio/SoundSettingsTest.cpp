// The lobby music and the settings toggles, heard in the booted game: a toggle silences its group at
// once, is written to the save file, and the next start of the game begins with it.
#include "fixtures/BootedGame.h"

#include "app/SoundAssets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/PlaySoundFX.h"
#include "game/audio/SoundManager.h"
#include "game/audio/ToogleSoundObjects.h"
#include "game/audio/ToogleSoundSide.h"
#include "game/audio/ToogleSoundSprite.h"
#include "game/progression/DataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Counted in stereo frames, each of which takes two floats in `heard`: 48000 / 60 = 800.
constexpr size_t kFrame = 800;
constexpr size_t kSecond = 48000;

// The booted game with every rendered sample kept, waiting in its lobby.
struct HeardLobby {
    std::unique_ptr<BootedGame> game;
    // Interleaved left and right samples, only ever appended to, so the newest sound is at the
    // back.
    std::vector<float> heard;

    std::string dataDir;

    // An empty path leaves the game in a data directory of its own; passing one lets two lobbies
    // in a row share a save file. The sink is set after the game is built, so nothing rendered
    // during that construction is kept. It captures `this`, so the struct must stay where it was
    // made.
    explicit HeardLobby(const std::string& existingDataDir = "") {
        game = std::make_unique<BootedGame>(existingDataDir);
        dataDir = existingDataDir.empty() ? game->data.path : existingDataDir;
        game->runtime().GetAudio().SetSink([this](const float* stereo, int frames) {
            heard.insert(heard.end(), stereo, stereo + frames * 2);
        });
        game->runtime().RunUntil([this] { return game->gameReady > 0; }, 10.0);
    }
    eng::Runtime& runtime() { return game->runtime(); }
    // Loudest sample in the newest `frames` stereo frames, either channel: 800 frames read the
    // last 1600 floats. The inner min keeps the unsigned subtraction from wrapping when more is
    // asked for than was recorded; then the whole recording is read, and an empty one gives 0.
    float LastPeak(size_t frames) const {
        float peak = 0.0f;
        for (size_t i = heard.size() - std::min(heard.size(), frames * 2); i < heard.size(); ++i)
            peak = std::max(peak, std::fabs(heard[i]));
        return peak;
    }
    float Db(const char* parameter) {
        float db = 0.0f;
        runtime().GetAudio().Mixer().GetFloat(parameter, db);
        return db;
    }
    // A settings toggle as the settings screen holds one, on the channel the audio manager hears.
    template <class T> T* Toggle(TypeToogle type) {
        // A type other than TooggleMusic gets the sound channel here, ToogleHapic included. Type
        // and channel are filled in before the frame is run, so the component has both by its
        // first update.
        SoundAssets assets = SoundAssets::Get(runtime().Assets());
        auto* toggle = eng::SceneObject::Create("Toggle")->AddComponent<T>();
        toggle->_type = type;
        toggle->_boolEventChannelSO =
            type == TypeToogle::TooggleMusic ? assets.musicSetting : assets.soundSetting;
        runtime().RunFrames(1);
        return toggle;
    }
    // Reads the file afresh on each call, so a test sees what is on disk at that moment; a file
    // that can't be opened gives an empty string, which fails the searches.
    std::string SaveFile() {
        std::ifstream in(dataDir + "/save.chop");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(SoundSettingsTest, TheLobbyMusicComesInWhenTheRoundIsReadyAndFadesOutWhenItStarts) {
    HeardLobby lobby;
    EXPECT_EQ(lobby.LastPeak(kFrame), 0.0f) << "silent until the round is ready";
    lobby.runtime().RunFor(3.0);
    EXPECT_GT(lobby.LastPeak(kSecond), 0.03f);
    ASSERT_TRUE(lobby.game->Press("Play"));
    lobby.runtime().RunFor(1.2);
    // Only the stretch from 1.1 s to 1.2 s after the press is measured, so both the button's click
    // and the fade have to be over by then.
    EXPECT_LT(lobby.LastPeak(kSecond / 10), 1e-4f);
}

TEST(SoundSettingsTest, TheMusicToggleSilencesTheLobbyAtOnceAndTheNextStartOfTheGameToo) {
    // Lives outside the block so the save outlasts the first game, which is destroyed at the
    // closing brace before the second one boots from the same directory.
    TempDir data;
    {
        HeardLobby lobby(data.path);
        lobby.runtime().RunFor(2.0);
        ASSERT_GT(lobby.LastPeak(kSecond / 2), 0.03f);
        auto* toggle = lobby.Toggle<ToogleSoundObjects>(TypeToogle::TooggleMusic);
        ASSERT_TRUE(toggle->IsOn());
        toggle->ClickMe();
        // Its own click is heard (sound is on); then only silence.
        lobby.runtime().RunFor(0.2);
        // The window is the second half of the 0.2 s just run, which leaves the click 0.1 s to die
        // away.
        EXPECT_EQ(lobby.LastPeak(kSecond / 10), 0.0f);
        EXPECT_FLOAT_EQ(lobby.Db("MusicVolume"), -80.0f);
        EXPECT_NE(lobby.SaveFile().find("\"IsMusic\":false"), std::string::npos) << lobby.SaveFile();
    }
    HeardLobby again(data.path);
    again.runtime().RunFor(2.0);
    EXPECT_FLOAT_EQ(again.Db("MusicVolume"), -80.0f);
    EXPECT_EQ(again.LastPeak(2 * kSecond), 0.0f);
    ASSERT_TRUE(again.game->Press("Play"));
    // The two seconds before the press were silent, so a peak here can only have been rendered
    // during Press itself.
    EXPECT_GT(again.LastPeak(3 * kFrame), 0.05f) << "the button still clicks";
}

TEST(SoundSettingsTest, TheSoundToggleSilencesEffectsAtOnceAndTheNextStartOfTheGameToo) {
    TempDir data;
    {
        HeardLobby lobby(data.path);
        // With the music off, anything still heard in the lobby is an effect. The wait that
        // follows lets this toggle's own click fade before the sound toggle is measured.
        lobby.Toggle<ToogleSoundObjects>(TypeToogle::TooggleMusic)->ClickMe();
        lobby.runtime().RunFor(0.2);
        auto* sound = lobby.Toggle<ToogleSoundSprite>(TypeToogle::ToogleSound);
        sound->ClickMe();
        lobby.runtime().RunFrames(3);
        EXPECT_EQ(lobby.LastPeak(3 * kFrame), 0.0f) << "its own click comes after the switch, so unheard";
        EXPECT_FLOAT_EQ(lobby.Db("SFXVolume"), -80.0f);
        sound->ClickMe();
        lobby.runtime().RunFrames(3);
        EXPECT_GT(lobby.LastPeak(3 * kFrame), 0.05f) << "switched back on, it clicks";
        // The third click leaves the sound off again (off, on, off), which is the state the second
        // lobby has to start from.
        sound->ClickMe();
        EXPECT_NE(lobby.SaveFile().find("\"IsSound\":false"), std::string::npos) << lobby.SaveFile();
    }
    HeardLobby again(data.path);
    again.runtime().RunFor(1.0);
    EXPECT_FLOAT_EQ(again.Db("SFXVolume"), -80.0f);
    // Full silence is expected because the first lobby saved the music as off too.
    EXPECT_EQ(again.LastPeak(kSecond), 0.0f);
    ASSERT_TRUE(again.game->Press("Play"));
    EXPECT_EQ(again.LastPeak(3 * kFrame), 0.0f) << "no click";
}

TEST(SoundSettingsTest, TheSettingsScreensTogglesSwitchTheirGroupsAndAreSaved) {
    HeardLobby lobby;
    lobby.runtime().RunFor(0.6);
    ASSERT_TRUE(lobby.game->Press("Settings"));
    lobby.runtime().RunFor(0.5);
    // Either icon will do: it only shows that the settings screen is open, whichever way a toggle
    // stands.
    ASSERT_TRUE(lobby.game->Shown("IconOff") || lobby.game->Shown("Icon"));
    ASSERT_TRUE(lobby.game->Press("Music"));
    EXPECT_FLOAT_EQ(lobby.Db("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(lobby.Db("SFXVolume"), 0.0f) << "the music toggle leaves the effects alone";
    ASSERT_TRUE(lobby.game->Press("Sound"));
    EXPECT_FLOAT_EQ(lobby.Db("SFXVolume"), -80.0f);
    ASSERT_TRUE(lobby.game->Press("Vibration"));
    // Read once after all three presses, so a later press that overwrote an earlier setting would
    // show up here.
    std::string save = lobby.SaveFile();
    EXPECT_NE(save.find("\"IsMusic\":false"), std::string::npos) << save;
    EXPECT_NE(save.find("\"IsSound\":false"), std::string::npos) << save;
    EXPECT_NE(save.find("\"IsHapic\":false"), std::string::npos) << save;
    // Each toggle shows its crossed-out icon once off.
    for (const char* name : {"Music", "Sound"}) {
        eng::SceneObject* toggle = lobby.game->Find(name);
        ASSERT_NE(toggle, nullptr) << name;
        EXPECT_TRUE(toggle->GetTransform().Find("IconOff")->Owner().ActiveSelf()) << name;
        EXPECT_FALSE(toggle->GetTransform().Find("Icon")->Owner().ActiveSelf()) << name;
    }
}

TEST(SoundSettingsTest, TogglesShowTheirSettingAndOneOfNoKnownTypeStoresNothing) {
    HeardLobby lobby;
    // Set before the toggle exists, so the toggle meets a setting that is already off.
    DataManager::I()->SaveData().IsHapic = false;
    auto* objects = lobby.Toggle<ToogleSoundObjects>(TypeToogle::ToogleHapic);
    // Slot 0 is shown while the setting is on and slot 1 while it is off. They are filled after
    // the helper has run its frame, so UpdateUI has to be called by hand to apply them.
    objects->_objectOnOff = {eng::SceneObject::Create("On"), eng::SceneObject::Create("Off")};
    objects->UpdateUI();
    EXPECT_FALSE(objects->IsOn());
    EXPECT_FALSE(objects->_objectOnOff[0]->ActiveSelf());
    EXPECT_TRUE(objects->_objectOnOff[1]->ActiveSelf());
    objects->ClickMe();
    EXPECT_TRUE(objects->_objectOnOff[0]->ActiveSelf());
    EXPECT_TRUE(DataManager::I()->SaveData().IsHapic);

    auto* sprite = eng::SceneObject::Create("Sprite")->AddComponent<ToogleSoundSprite>();
    // With no setting behind the type, the toggle starts as off, and a click still flips its
    // picture while the stored sound and music settings stay as they were.
    sprite->_type = static_cast<TypeToogle>(5);
    sprite->_img = sprite->Owner().AddComponent<eng::Image>();
    sprite->_spriteOnOff = {"on", "off"};
    lobby.runtime().RunFrames(1);
    EXPECT_EQ(sprite->_img->sprite, "off");
    sprite->ClickMe();
    EXPECT_EQ(sprite->_img->sprite, "on");
    EXPECT_TRUE(DataManager::I()->SaveData().IsSound) << "unchanged";
    EXPECT_TRUE(DataManager::I()->SaveData().IsMusic) << "unchanged";

    eng::SceneObject* knob = eng::SceneObject::Create("Knob");
    eng::RectTransform& rect = eng::RectTransform::Of(*knob);
    // The position given here is the knob's place for on; off lies `_deltaScroll` to the left, 40
    // - 30 = 10. The 0.6 s run after the click gives the slide time to finish.
    rect.SetAnchoredPosition3D({40.0f, 0.0f, 0.0f});
    // No channel is assigned to this toggle, and the click is still expected to store the music
    // setting.
    auto* side = eng::SceneObject::Create("Side")->AddComponent<ToogleSoundSide>();
    side->_type = TypeToogle::TooggleMusic;
    side->_scrollRect = &rect;
    side->_deltaScroll = 30.0f;
    lobby.runtime().RunFrames(1);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition3D().x, 40.0f) << "music on";
    side->ClickMe();
    lobby.runtime().RunFor(0.6);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition3D().x, 10.0f) << "slid off";
    EXPECT_FALSE(DataManager::I()->SaveData().IsMusic);
}

TEST(SoundSettingsTest, SoundsThatBypassTheRequestsCheckTheSoundSettingThemselves) {
    HeardLobby lobby;
    // Silences the lobby music so that the peaks below come from the cracks alone.
    lobby.Toggle<ToogleSoundObjects>(TypeToogle::TooggleMusic)->ClickMe();
    lobby.runtime().RunFor(0.2);
    SoundManager* sound = SoundManager::I();
    SoundAssets assets = SoundAssets::Get(lobby.runtime().Assets());
    AudioClipsGroup& cracks = assets.cues.at(TypeSound::SFX_Break_Bone_HandLeg)->_audioClipGroups.front();
    // -1 means that no variant has been drawn yet. It is checked again after the muted call to
    // show that the call stopped before choosing a clip, not merely that the clip was inaudible.
    ASSERT_EQ(cracks.NextClipToPlay(), -1);
    // Plays on the manager's own source, even with the effects group down: hence its own check.
    lobby.runtime().GetAudio().Mixer().SetFloat("SFXVolume", 0.0f);
    // Written straight to the save data, past the toggles and their channel, so the effects group
    // stays at 0 dB and can't be the cause of the silence.
    DataManager::I()->SaveData().IsSound = false;
    sound->PlayOnShootSFX(TypeSound::SFX_Break_Bone_HandLeg);
    lobby.runtime().RunFrames(2);
    EXPECT_EQ(lobby.LastPeak(2 * kFrame), 0.0f);
    EXPECT_EQ(cracks.NextClipToPlay(), -1) << "no variant was drawn";
    DataManager::I()->SaveData().IsSound = true;
    sound->PlayOnShootSFX(TypeSound::SFX_Break_Bone_HandLeg);
    sound->PlayOnShootSFX(TypeSound::SFX_Break_Bone_HandLeg);
    lobby.runtime().RunFrames(2);
    EXPECT_GT(lobby.LastPeak(2 * kFrame), 0.2f) << "two cracks at once, over each other";
    EXPECT_NE(cracks.NextClipToPlay(), -1);

    // True only if the source is still idle after 0.2 s and playing after 0.3 s, on either side of
    // the 0.25 s delay. A sound that starts too early therefore gives false, just like one that
    // never starts.
    auto play = [&](bool isSound) {
        DataManager::I()->SaveData().IsSound = isSound;
        eng::SceneObject* object = eng::SceneObject::Create("Chime");
        // Kept inactive while the clip and the delay are filled in, so that activation finds both
        // in place.
        object->SetActive(false);
        auto* source = object->AddComponent<eng::AudioSource>();
        source->clip =
            assets.cues.at(TypeSound::SFX_CheckPoint_Bonus_Level)->_audioClipGroups.front().audioClips[0];
        object->AddComponent<PlaySoundFX>()->_delayTime = 0.25f;
        object->SetActive(true);
        lobby.runtime().RunFor(0.2);
        bool early = source->IsPlaying();
        lobby.runtime().RunFor(0.1);
        return !early && source->IsPlaying();
    };
    // False alone could also mean a wrong delay; the call with sound on rules that out.
    EXPECT_FALSE(play(false));
    EXPECT_TRUE(play(true));
}

}  // namespace
