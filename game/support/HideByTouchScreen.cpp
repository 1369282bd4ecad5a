/*
 * Compares the game clock with the time noted at enable, on frames where the pointer is down.
 */
#include "game/support/HideByTouchScreen.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

void HideByTouchScreen::OnEnable() { _timeEnabled = eng::Time::time(); }

void HideByTouchScreen::OnUpdate() {
    // Tests for a held pointer, so a press that began during the grace time hides the object once
    // that time has passed.
    if (!eng::Input::GetPointer()) return;
    if (eng::Time::time() - _timeEnabled > eng::Seconds(_timeCheckAfterEnable)) Owner().SetActive(false);
}
