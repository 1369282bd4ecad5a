/*
 * Looks up the Rigidbody once at start and pushes it upward on request, doing nothing if there is
 * none.
 */
#include "game/player/BoomPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

void BoomPlayer::OnStart() { _rigidbody = Owner().GetComponent<eng::Rigidbody>(); }

void BoomPlayer::Boom() {
    if (_rigidbody) _rigidbody->AddForce({0.0f, 10.0f, 0.0f});
}
