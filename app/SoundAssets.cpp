#include "app/SoundAssets.h"

#include "app/GameAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundEmitter.h"
#include "game/audio/SoundEmitterFactorySO.h"
#include "game/audio/SoundEmitterPoolSO.h"
#include "game/audio/SoundManager.h"
#include "game/support/BoolEventChannelSO.h"

namespace {

struct CueRecipe {
    TypeSound type;
    std::vector<const char*> groups;  // one recipe per clip group, played together
    float pitchSpread = 0.0f;         // semitones either way, per play
    float highsSpread = 0.0f;         // up to this much off the highs, per play
    bool outlivesRound = false;       // a screen's sound, heard to its end through a reload
};

// Cues played by name rather than by kind: the landing and the ambient beds.
struct NamedCue {
    const char* name;
    const char* recipe;
    float pitchSpread = 0.0f;
    float highsSpread = 0.0f;
    bool wide = false;  // its first two takes played together, one to either side
};

const std::vector<NamedCue>& NamedCues() {
    static const std::vector<NamedCue> cues{
        {"Cue_Landing", "landing", 1.0f, 0.25f},
        {"Cue_Ambience_City", "ambience_city", 0.0f, 0.0f, true},
        {"Cue_Ambience_Wilds", "ambience_wilds", 0.0f, 0.0f, true},
        {"Cue_Ambience_Yard", "ambience_yard", 0.0f, 0.0f, true},
        {"Cue_Ambience_Default", "ambience_air", 0.0f, 0.0f, true},
    };
    return cues;
}

// Two takes of a bed, one to either side: the noise differs between them, so the place is heard
// all round instead of from a point in the middle.
void Widen(AudioCueSO& cue) {
    if (cue._audioClipGroups.size() != 1 || cue._audioClipGroups.front().audioClips.size() < 2) return;
    AudioClipsGroup right = cue._audioClipGroups.front();
    AudioClipsGroup& left = cue._audioClipGroups.front();
    left.audioClips.resize(1);
    left.pan = -0.8f;
    right.audioClips.erase(right.audioClips.begin());
    right.audioClips.resize(1);
    right.pan = 0.8f;
    cue._audioClipGroups.push_back(std::move(right));
}

// Which bed a level group gets, by a word of its sprite's name; any other group gets the default.
const std::vector<std::pair<const char*, const char*>>& AmbienceTable() {
    static const std::vector<std::pair<const char*, const char*>> table{
        {"City", "Cue_Ambience_City"}, {"Wilds", "Cue_Ambience_Wilds"}, {"Yard", "Cue_Ambience_Yard"}};
    return table;
}

// The mix's make-up gain, set by meter so a round sits at a phone game's loudness under the limiter.
constexpr float kMasterGainDb = 20.0f;
constexpr float kMasterCeilingDb = -1.0f;

// What each kind plays. The wind is two layers under one key, a low rush and a high whistle, that
// the fall mixes by its speed. SFX_Construction and SFX_Win_2 are requested by nothing.
const std::vector<CueRecipe>& CueTable() {
    static const std::vector<CueRecipe> table{
        {TypeSound::SFX_Click, {"click"}, 0.0f, 0.0f, true},
        {TypeSound::SFX_Break_Bone_HandLeg, {"crack_light"}, 1.2f, 0.3f},
        {TypeSound::SFX_Break_Bone_Other, {"crack_heavy"}, 1.0f, 0.3f},
        {TypeSound::SFX_CheckPoint_Bonus_Level, {"checkpoint"}},
        {TypeSound::SFX_Foot_Step, {"footstep"}, 1.5f, 0.3f},
        {TypeSound::SFX_LeadberBoard, {"leaderboard"}, 0.0f, 0.0f, true},
        {TypeSound::SFX_LuckySpin, {"spin"}, 0.0f, 0.0f, true},
        {TypeSound::SFX_RewardLuckySpin, {"sparkle"}, 0.0f, 0.0f, true},
        {TypeSound::SFX_Screaming_Man, {"scream_man"}, 0.8f, 0.15f},
        {TypeSound::SFX_Screaming_Women, {"scream_woman"}, 0.8f, 0.15f},
        {TypeSound::SFX_VideoReward, {"coin"}, 0.0f, 0.0f, true},
        {TypeSound::SFX_Win, {"win"}},
        {TypeSound::SFX_Wind, {"wind_low", "wind_high"}},
        {TypeSound::SfX_Bomb, {"bomb"}, 0.7f, 0.2f},
    };
    return table;
}

// A cue loops when its recipes are loops (rendered round a circle).
AudioCueSO* MakeCue(eng::AssetRegistry& registry, const std::string& name,
                    const std::vector<const char*>& groups, const std::vector<eng::SoundRecipe>& recipes,
                    const SoundClips& clips) {
    auto* cue = registry.Create<AudioCueSO>(name);
    for (const char* recipe : groups) {
        AudioClipsGroup group;
        auto found = clips.find(recipe);
        // A recipe without clips still adds its group, only empty, so the cue keeps one group per
        // recipe name.
        if (found != clips.end()) group.audioClips = found->second;
        // One looping recipe is enough to make the whole cue loop, so recipes that share a cue, as
        // the two wind layers do, should agree on it.
        for (const eng::SoundRecipe& r : recipes)
            if (r.name == recipe && r.loop) cue->looping = true;
        cue->_audioClipGroups.push_back(std::move(group));
    }
    return cue;
}

// Serves as the factory's prefab: a function called for a new object, not an object to copy. Each
// call gives a separate source and emitter under the given parent.
eng::SceneObject* NewEmitter(eng::Transform* parent) {
    eng::SceneObject* object = eng::SceneObject::Create("SoundEmitter", parent);
    object->AddComponent<eng::AudioSource>();
    object->AddComponent<SoundEmitter>();
    return object;
}

}  // namespace

std::vector<std::string> SoundAssets::RecipesPlayed() {
    std::vector<std::string> names{kLobbyMusic};
    for (const CueRecipe& cue : CueTable())
        for (const char* recipe : cue.groups) names.emplace_back(recipe);
    for (const NamedCue& cue : NamedCues()) names.emplace_back(cue.recipe);
    return names;
}

std::string SoundAssets::MissingRecipe(const SoundClips& clips) {
    for (const std::string& name : RecipesPlayed()) {
        auto found = clips.find(name);
        // A name mapped to an empty list counts as missing, just like a name that is not in the
        // map.
        if (found == clips.end() || found->second.empty()) return name;
    }
    return {};
}

SoundAssets SoundAssets::Get(eng::AssetRegistry& registry, const std::vector<eng::SoundRecipe>& recipes,
                             const SoundClips& clips) {
    SoundAssets assets{};
    assets.sfxChannel = registry.GetOrCreate<AudioCueEventChannelSO>("SFXChannel");
    assets.musicChannel = registry.GetOrCreate<AudioCueEventChannelSO>("MusicChannel");
    assets.soundSetting = registry.GetOrCreate<BoolEventChannelSO>("SoundSettingChannel");
    assets.musicSetting = registry.GetOrCreate<BoolEventChannelSO>("MusicSettingChannel");
    bool first = !registry.Find<AudioConfigurationSO>("AudioConfig_SFX");
    assets.sfxConfig = registry.GetOrCreate<AudioConfigurationSO>("AudioConfig_SFX");
    assets.sfxConfig3D = registry.GetOrCreate<AudioConfigurationSO>("AudioConfig_SFX_3D");
    assets.musicConfig = registry.GetOrCreate<AudioConfigurationSO>("AudioConfig_Music");
    assets.opponentConfig = registry.GetOrCreate<AudioConfigurationSO>("AudioConfig_SFX_Opponent");
    assets.emitterPool = registry.GetOrCreate<SoundEmitterPoolSO>("SoundEmitterPool");
    if (first) {
        // The player's own sounds and the screens', dry and in the middle.
        assets.sfxConfig->OutputAudioMixerGroup = eng::AudioMixerGroup::SFX;
        assets.sfxConfig->SpatialBlend = 0.0f;
        assets.sfxConfig->ReverbZoneMix = 0.0f;
        assets.sfxConfig->DopplerLevel = 0.0f;
        // Sounds of the world, from where they are and in the place's air: bystanders, crowds.
        assets.sfxConfig3D->OutputAudioMixerGroup = eng::AudioMixerGroup::SFX;
        assets.sfxConfig3D->MinDistance = 2.0f;
        assets.sfxConfig3D->MaxDistance = 60.0f;
        assets.sfxConfig3D->DopplerLevel = 0.5f;
        assets.sfxConfig3D->Spread = 40;
        // The opponents: placed, a step under the player, and the first to give up a voice.
        assets.opponentConfig->OutputAudioMixerGroup = eng::AudioMixerGroup::SFX;
        assets.opponentConfig->MinDistance = assets.sfxConfig3D->MinDistance;
        assets.opponentConfig->MaxDistance = assets.sfxConfig3D->MaxDistance;
        assets.opponentConfig->DopplerLevel = assets.sfxConfig3D->DopplerLevel;
        assets.opponentConfig->Spread = assets.sfxConfig3D->Spread;
        assets.opponentConfig->Volume = 0.6f;
        assets.opponentConfig->_priorityLevel = PriorityLevel::Low;
        // The music keeps its voice when effects crowd the voices, and sits under them.
        assets.musicConfig->OutputAudioMixerGroup = eng::AudioMixerGroup::Music;
        assets.musicConfig->SpatialBlend = 0.0f;
        assets.musicConfig->_priorityLevel = PriorityLevel::High;
        assets.musicConfig->Volume = 0.5f;
        assets.musicConfig->BypassReverbZones = true;
        auto* factory = registry.Create<SoundEmitterFactorySO>("SoundEmitterFactory");
        factory->_prefab = NewEmitter;
        assets.emitterPool->SetFactory(factory);
        MakeCue(registry, kLobbyMusic, {kLobbyMusic}, recipes, clips);
        for (const CueRecipe& cue : CueTable()) {
            AudioCueSO* made = MakeCue(registry, "Cue_" + ToString(cue.type), cue.groups, recipes, clips);
            made->pitchSpread = cue.pitchSpread;
            made->highsSpread = cue.highsSpread;
            made->outlivesRound = cue.outlivesRound;
        }
        for (const NamedCue& cue : NamedCues()) {
            AudioCueSO* made = MakeCue(registry, cue.name, {cue.recipe}, recipes, clips);
            made->pitchSpread = cue.pitchSpread;
            made->highsSpread = cue.highsSpread;
            if (cue.wide) Widen(*made);
        }
    }
    assets.lobbyMusic = registry.Find<AudioCueSO>(kLobbyMusic);
    for (const CueRecipe& cue : CueTable())
        assets.cues[cue.type] = registry.Find<AudioCueSO>("Cue_" + ToString(cue.type));
    assets.landing = registry.Find<AudioCueSO>("Cue_Landing");
    assets.defaultAmbience = registry.Find<AudioCueSO>("Cue_Ambience_Default");
    for (const auto& [word, cue] : AmbienceTable()) assets.ambience.emplace_back(word, registry.Find<AudioCueSO>(cue));
    return assets;
}

void SoundAssets::BuildManagers(eng::Scene& scene, const SoundAssets& assets) {
    // Built switched off, so each finds its authored fields set when it wakes.
    eng::SceneObject* audio = scene.CreateObject("AudioManager");
    audio->SetActive(false);
    auto* manager = audio->AddComponent<AudioManager>();
    manager->_pool = assets.emitterPool;
    manager->_SFXEventChannel = assets.sfxChannel;
    manager->_musicEventChannel = assets.musicChannel;
    manager->_soundSettingEventChannel = assets.soundSetting;
    manager->_musicSettingEventChannel = assets.musicSetting;
    GameAssets game = GameAssets::Get(eng::Runtime::Require().Assets());
    manager->_stopEffectsOn = {game.reloadGame, game.reloadToPVPMode};
    auto* music = audio->AddComponent<MusicPlayer>();
    music->_playMusicOn = assets.musicChannel;
    music->_audioCueHome = assets.lobbyMusic;
    music->_audioConfig = assets.musicConfig;
    audio->SetActive(true);

    eng::SceneObject* sound = scene.CreateObject("SoundManager");
    sound->SetActive(false);
    sound->AddComponent<eng::AudioSource>()->outputGroup = eng::AudioMixerGroup::SFX;
    auto* requests = sound->AddComponent<SoundManager>();
    requests->_playSFXOn = assets.sfxChannel;
    requests->_audioConfig = assets.sfxConfig;
    requests->_audioConfig_3D = assets.sfxConfig3D;
    requests->_audioConfig_Opponent = assets.opponentConfig;
    requests->_landing = assets.landing;
    requests->_ambience = assets.ambience;
    requests->_defaultAmbience = assets.defaultAmbience;
    for (const auto& [type, cue] : assets.cues) requests->_mapper.Set(type, cue);
    sound->SetActive(true);

    eng::MasterChain& master = eng::Runtime::Require().GetAudio().Master();
    master.SetGainDb(kMasterGainDb);
    master.SetCeilingDb(kMasterCeilingDb);
    master.SetEnabled(true);
}
