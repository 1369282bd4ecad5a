/*
 * Caches the neighbouring Skybox at creation so that OnStart can give it the material picked by
 * ChooseSky.
 */
#include "game/support/RandomSkyboxAtStart.h"

#include "engine/core/SceneObject.h"
#include "game/support/SkyChoice.h"

void RandomSkyboxAtStart::OnCreate() { _skybox = Owner().GetComponent<eng::Skybox>(); }

void RandomSkyboxAtStart::OnStart() {
    if (_materials.empty() || !_skybox) return;
    _skybox->material = _materials[ChooseSky(Owner(), _materials.size())];
}
