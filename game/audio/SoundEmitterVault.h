#pragma once
// Which emitters play under which key: two parallel lists, in the order the keys were issued. Keys
// are serial numbers from 0, one per play request, never reused in a run.
#include "engine/core/Ref.h"
#include "game/audio/AudioCueKey.h"
#include "game/audio/SoundEmitter.h"

#include <vector>

class SoundEmitterVault {
public:
    using Emitters = std::vector<eng::Ref<SoundEmitter>>;

    // The next key for `cue`; only counts on.
    AudioCueKey GetKey(const AudioCueSO* cue);
    void Add(AudioCueKey key, Emitters emitters);
    // Registers `emitters` under a fresh key and answers it.
    AudioCueKey Add(const AudioCueSO* cue, Emitters emitters);
    // The emitters of the first entry whose key equals `key`.
    bool Get(AudioCueKey key, Emitters& emitters) const;
    bool Remove(AudioCueKey key);
    // False for a negative index.
    bool RemoveAt(int index);

    // Forgets `emitter` wherever it is registered, and a key left with no emitter at all; answers
    // whether it was registered. A one-off sound that ended by itself is forgotten this way, so its
    // old key can never reach an emitter that now plays something else.
    bool Forget(const SoundEmitter* emitter);

    size_t Count() const { return _emittersKey.size(); }
    // The emitters of entry `index`, in issue order.
    bool GetAt(size_t index, Emitters& emitters) const;
    // The key of entry `index`; Invalid past the end.
    AudioCueKey KeyAt(size_t index) const { return index < _emittersKey.size() ? _emittersKey[index] : AudioCueKey::Invalid; }

private:
    int IndexOf(AudioCueKey key) const;

    int _nextUniqueKey = 0;
    std::vector<AudioCueKey> _emittersKey;
    std::vector<Emitters> _emittersList;
};
