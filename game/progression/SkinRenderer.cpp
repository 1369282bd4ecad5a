/*
 * Switches a skin's objects on or off together, skipping empty references, and counts the skin as
 * shown when at least one object is active.
 */
#include "game/progression/SkinRenderer.h"

#include "engine/core/SceneObject.h"

void SkinRenderer::Show() {
    for (const auto& render : _renders)
        if (render) render->SetActive(true);
}

void SkinRenderer::Hide() {
    for (const auto& render : _renders)
        if (render) render->SetActive(false);
}

bool SkinRenderer::IsShown() const {
    for (const auto& render : _renders)
        if (render && render->ActiveSelf()) return true;
    return false;
}
