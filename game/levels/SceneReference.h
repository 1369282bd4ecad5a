#pragma once
// A scene of the build list, named by the catalogue; loading goes through the scene manager by name.
#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneManager.h"

#include <string>

struct SceneReference {
    std::string name;

    // Starts loading the referenced scene; null when the build list has no scene of that name.
    eng::AsyncOperationPtr LoadSceneAsync(eng::LoadSceneMode mode = eng::LoadSceneMode::Additive) const;
};
