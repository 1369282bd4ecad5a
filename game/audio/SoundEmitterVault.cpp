/*
 * Keeps the emitters of one play request findable by its key. Both lists change together, so an
 * index means the same entry in each, and whole entries are removed through RemoveAt. Forget
 * searches the other way, from an emitter to its entry.
 */
#include "game/audio/SoundEmitterVault.h"

#include <algorithm>

AudioCueKey SoundEmitterVault::GetKey(const AudioCueSO* cue) { return AudioCueKey{_nextUniqueKey++, cue}; }

void SoundEmitterVault::Add(AudioCueKey key, Emitters emitters) {
    _emittersKey.push_back(key);
    _emittersList.push_back(std::move(emitters));
}

AudioCueKey SoundEmitterVault::Add(const AudioCueSO* cue, Emitters emitters) {
    AudioCueKey key = GetKey(cue);
    Add(key, std::move(emitters));
    return key;
}

int SoundEmitterVault::IndexOf(AudioCueKey key) const {
    for (size_t i = 0; i < _emittersKey.size(); ++i)
        if (_emittersKey[i] == key) return static_cast<int>(i);
    return -1;
}

bool SoundEmitterVault::Get(AudioCueKey key, Emitters& emitters) const {
    int index = IndexOf(key);
    if (index < 0) {
        emitters.clear();
        return false;
    }
    emitters = _emittersList[static_cast<size_t>(index)];
    return true;
}

bool SoundEmitterVault::GetAt(size_t index, Emitters& emitters) const {
    // On failure the output is left as it was, whereas Get clears it.
    if (index >= _emittersList.size()) return false;
    emitters = _emittersList[index];
    return true;
}

// An unknown key gives index -1, which RemoveAt answers with false.
bool SoundEmitterVault::Remove(AudioCueKey key) { return RemoveAt(IndexOf(key)); }

bool SoundEmitterVault::RemoveAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _emittersKey.size()) return false;
    // Later entries move down: with keys 4, 5, 6, removing index 1 puts key 6 there.
    _emittersKey.erase(_emittersKey.begin() + index);
    _emittersList.erase(_emittersList.begin() + index);
    return true;
}

bool SoundEmitterVault::Forget(const SoundEmitter* emitter) {
    for (size_t i = 0; i < _emittersList.size(); ++i) {
        Emitters& list = _emittersList[i];
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const eng::Ref<SoundEmitter>& e) { return e.Get() == emitter; });
        if (found == list.end()) continue;
        list.erase(found);
        // This destroys the vector that list refers to, so list must not be used afterwards.
        if (list.empty()) RemoveAt(static_cast<int>(i));
        return true;
    }
    return false;
}
