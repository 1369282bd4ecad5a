/*
 * Hands the delay to the engine's destroy call, so no per-frame countdown is needed.
 */
#include "game/support/DestroyByTime.h"

#include "engine/core/SceneObject.h"

void DestroyByTime::OnStart() { eng::SceneObject::Destroy(&Owner(), _timeDelay); }
