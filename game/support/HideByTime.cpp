/*
 * Runs the delay as a routine, started anew on each enable.
 */
#include "game/support/HideByTime.h"

#include "engine/core/SceneObject.h"

void HideByTime::OnEnable() { StartRoutine(IE_Hide()); }

eng::Routine HideByTime::IE_Hide() {
    co_await eng::WaitForSeconds(_timeHide);
    Owner().SetActive(false);
}
