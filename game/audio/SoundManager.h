#pragma once
// Plays the game's sounds by kind. Every effect request gets a key, a serial number never reused in
// the run, that a caller keeps to stop a looping or long sound later. Each group of a kind's cue plays
// on its own emitter, a child object with an engine audio source; emitters are reused once silent.
// The saved settings act through the mixer: IsSound off turns the SFX group down, IsMusic off the
// Music group, so requests themselves never look at the settings.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioCueKey.h"
#include "game/audio/AudioCueSO.h"
#include "game/flow/GameTypes.h"
#include "game/flow/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class SoundManager : public Singleton<SoundManager> {
public:
    using ClipsByName = std::map<std::string, std::vector<std::shared_ptr<const eng::AudioClip>>>;

    // Which synthesised recipe each kind plays; kinds without one stay silent.
    static const std::map<TypeSound, std::string>& RecipeOfSound();
    static constexpr const char* kLobbyMusic = "menu_music";

    // Builds one cue per kind from the synthesised clips, by recipe name; a looping recipe makes a
    // looping cue.
    void SetClips(const std::vector<eng::SoundRecipe>& recipes, const ClipsByName& clips);

    // Starts the kind's cue; Invalid when the kind has no clips.
    AudioCueKey PlaySFX(TypeSound typeSound);
    // Stops every emitter of the key; an unknown or finished key does nothing.
    void StopSFX(AudioCueKey key);
    bool IsPlaying(AudioCueKey key) const;

    // Starts the lobby loop from its beginning unless it is already playing at full volume.
    void PlayMusic();
    // Takes the music down to silence over `seconds` of real time, then stops it.
    void FadeOutMusic(float seconds);
    bool IsMusicPlaying() const;

    // Sets the SFX and Music groups from the saved IsSound and IsMusic.
    void ApplySettings();

    // Reads the saved settings once the data manager has loaded them.
    void OnStart() override;
    // Forgets finished sounds and moves the music fade on.
    void OnUpdate() override;

private:
    struct Playing {
        AudioCueKey key;
        std::vector<eng::Ref<eng::AudioSource>> emitters;
    };
    void ForgetFinished();
    eng::AudioSource* FreeEmitter();
    eng::AudioSource* Play(const std::shared_ptr<const eng::AudioClip>& clip, bool loop,
                           eng::AudioMixerGroup group);

    std::map<TypeSound, std::unique_ptr<AudioCueSO>> _mapper;
    std::unique_ptr<AudioCueSO> _music;
    std::vector<eng::Ref<eng::AudioSource>> _emitters;
    std::vector<Playing> _playing;
    int32_t _nextUniqueKey = 0;
    eng::Ref<eng::AudioSource> _musicEmitter;
    float _fadeSeconds = 0.0f;  // length of the running fade; 0 when none runs
    float _fadeLeft = 0.0f;
};
