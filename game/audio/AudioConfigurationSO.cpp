/*
 * Overwrites the source's mixer group, level, pitch, panning and distance settings together,
 * without choosing a clip or starting playback.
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
}
