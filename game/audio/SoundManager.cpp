#include "game/audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/progression/DataManager.h"

#include <algorithm>

const std::map<TypeSound, std::string>& SoundManager::RecipeOfSound() {
    static const std::map<TypeSound, std::string> recipes{
        {TypeSound::SFX_Click, "click"},
        {TypeSound::SFX_Break_Bone_HandLeg, "crack_light"},
        {TypeSound::SFX_Break_Bone_Other, "crack_heavy"},
        {TypeSound::SFX_CheckPoint_Bonus_Level, "checkpoint"},
        {TypeSound::SFX_Foot_Step, "footstep"},
        {TypeSound::SFX_LeadberBoard, "leaderboard"},
        {TypeSound::SFX_LuckySpin, "spin"},
        {TypeSound::SFX_RewardLuckySpin, "sparkle"},
        {TypeSound::SFX_Screaming_Man, "scream_man"},
        {TypeSound::SFX_Screaming_Women, "scream_woman"},
        {TypeSound::SFX_VideoReward, "coin"},
        {TypeSound::SFX_Win, "win"},
        {TypeSound::SFX_Wind, "wind"},
        {TypeSound::SfX_Bomb, "bomb"},
    };
    return recipes;
}

namespace {

std::unique_ptr<AudioCueSO> MakeCue(const std::vector<eng::SoundRecipe>& recipes,
                                    const SoundManager::ClipsByName& clips, const std::string& name) {
    auto found = clips.find(name);
    if (found == clips.end() || found->second.empty()) return nullptr;
    auto cue = std::make_unique<AudioCueSO>();
    for (const eng::SoundRecipe& recipe : recipes)
        if (recipe.name == name) cue->looping = recipe.loop;
    AudioClipsGroup group;
    group.audioClips = found->second;
    cue->_audioClipGroups.push_back(std::move(group));
    return cue;
}

void SetGroupOn(eng::AudioMixer& mixer, const char* parameter, bool on) {
    mixer.SetFloat(parameter, on ? 0.0f : eng::AudioMixer::kSilentDb);
}

}  // namespace

void SoundManager::SetClips(const std::vector<eng::SoundRecipe>& recipes, const ClipsByName& clips) {
    _mapper.clear();
    for (const auto& [type, name] : RecipeOfSound())
        if (auto cue = MakeCue(recipes, clips, name)) _mapper[type] = std::move(cue);
    _music = MakeCue(recipes, clips, kLobbyMusic);
}

eng::AudioSource* SoundManager::FreeEmitter() {
    for (const eng::Ref<eng::AudioSource>& emitter : _emitters)
        if (emitter && !emitter->IsPlaying() && !emitter->IsPaused() && emitter.Get() != _musicEmitter.Get())
            return emitter.Get();
    eng::SceneObject* object = eng::SceneObject::Create("SoundEmitter", &GetTransform());
    eng::AudioSource* source = object->AddComponent<eng::AudioSource>();
    _emitters.emplace_back(source);
    return source;
}

eng::AudioSource* SoundManager::Play(const std::shared_ptr<const eng::AudioClip>& clip, bool loop,
                                     eng::AudioMixerGroup group) {
    if (!clip) return nullptr;
    eng::AudioSource* source = FreeEmitter();
    source->clip = clip;
    source->loop = loop;
    source->outputGroup = group;
    source->volume = 1.0f;
    source->spatialBlend = 0.0f;
    source->Play();
    return source;
}

AudioCueKey SoundManager::PlaySFX(TypeSound typeSound) {
    auto found = _mapper.find(typeSound);
    if (found == _mapper.end()) return AudioCueKey::Invalid;
    AudioCueSO* cue = found->second.get();
    // A finished key must let go of its emitters before they are handed out again.
    ForgetFinished();
    Playing playing{AudioCueKey{_nextUniqueKey++, cue}, {}};
    for (const auto& clip : cue->GetClips())
        if (eng::AudioSource* source = Play(clip, cue->looping, eng::AudioMixerGroup::SFX))
            playing.emitters.emplace_back(source);
    _playing.push_back(std::move(playing));
    return _playing.back().key;
}

void SoundManager::StopSFX(AudioCueKey key) {
    auto found =
        std::find_if(_playing.begin(), _playing.end(), [&](const Playing& p) { return p.key == key; });
    if (found == _playing.end()) return;
    for (const eng::Ref<eng::AudioSource>& emitter : found->emitters)
        if (emitter) emitter->Stop();
    _playing.erase(found);
}

bool SoundManager::IsPlaying(AudioCueKey key) const {
    for (const Playing& playing : _playing) {
        if (playing.key != key) continue;
        for (const eng::Ref<eng::AudioSource>& emitter : playing.emitters)
            if (emitter && emitter->IsPlaying()) return true;
    }
    return false;
}

void SoundManager::PlayMusic() {
    if (!_music) return;
    if (IsMusicPlaying() && _fadeSeconds == 0.0f) return;
    if (_musicEmitter) _musicEmitter->Stop();
    _fadeSeconds = 0.0f;
    _musicEmitter = nullptr;
    _musicEmitter = Play(_music->GetClips().front(), true, eng::AudioMixerGroup::Music);
}

void SoundManager::FadeOutMusic(float seconds) {
    if (!IsMusicPlaying() || _fadeSeconds > 0.0f) return;
    _fadeSeconds = std::max(seconds, 1e-3f);
    _fadeLeft = _fadeSeconds;
}

bool SoundManager::IsMusicPlaying() const { return _musicEmitter && _musicEmitter->IsPlaying(); }

void SoundManager::ApplySettings() {
    DataManager* data = DataManager::I();
    if (!data) return;
    eng::AudioMixer& mixer = eng::Runtime::Require().GetAudio().Mixer();
    SetGroupOn(mixer, "SFXVolume", data->SaveData().IsSound);
    SetGroupOn(mixer, "MusicVolume", data->SaveData().IsMusic);
}

void SoundManager::OnStart() {
    if (I() == this) ApplySettings();
}

void SoundManager::ForgetFinished() {
    std::erase_if(_playing, [](const Playing& playing) {
        return std::none_of(
            playing.emitters.begin(), playing.emitters.end(),
            [](const eng::Ref<eng::AudioSource>& e) { return e && (e->IsPlaying() || e->IsPaused()); });
    });
}

void SoundManager::OnUpdate() {
    ForgetFinished();
    if (_fadeSeconds <= 0.0f || !_musicEmitter) return;
    _fadeLeft -= eng::Time::unscaledDeltaTime();
    if (_fadeLeft <= 0.0f) {
        _musicEmitter->Stop();
        _musicEmitter = nullptr;
        _fadeSeconds = 0.0f;
        return;
    }
    // The audio system hands the new volume to the voice at the end of the frame.
    _musicEmitter->volume = _fadeLeft / _fadeSeconds;
}
