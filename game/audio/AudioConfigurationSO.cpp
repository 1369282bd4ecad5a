/*
 * Copies a cue's authored playback settings onto an audio source, overwriting what the source held
 * for each of them.
 */
#include "game/audio/AudioConfigurationSO.h"

void AudioConfigurationSO::ApplyTo(eng::AudioSource& source) const {
    source.outputGroup = OutputAudioMixerGroup;
    source.mute = Mute;
    source.priority = Priority();
    source.volume = Volume;
    source.pitch = Pitch;
    source.panStereo = PanStereo;
    source.spatialBlend = SpatialBlend;
    source.rolloffMode = RolloffMode;
    source.minDistance = MinDistance;
    source.maxDistance = MaxDistance;
    source.dopplerLevel = DopplerLevel;
    source.spread = static_cast<float>(Spread);
    source.reverbZoneMix = ReverbZoneMix;
    source.bypassEffects = BypassEffects;
    source.bypassReverbZones = BypassReverbZones;
    // Not taken from the configuration: a source used before goes back to 1 here.
    source.highs = 1.0f;
}
