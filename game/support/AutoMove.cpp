/*
 * Scales each step by the frame time, so speed does not depend on frame rate.
 */
#include "game/support/AutoMove.h"

#include "engine/core/Time.h"

void AutoMove::OnUpdate() { GetTransform().Translate(_dir * _speed * eng::Time::deltaTime(), _space); }
