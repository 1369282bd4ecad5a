/*
 * Loads a scene through the scene manager by its stored name.
 */
#include "game/levels/SceneReference.h"

eng::AsyncOperationPtr SceneReference::LoadSceneAsync(eng::LoadSceneMode mode) const {
    return eng::SceneManager::LoadSceneAsync(name, mode);
}
