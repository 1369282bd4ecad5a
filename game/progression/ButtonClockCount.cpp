/*
 * Compares an unlock time, stored in the prefs under the owner's name, with the wall clock on each
 * enable to lock or free the button, while a click locks it at once and stores a new time.
 */
#include "game/progression/ButtonClockCount.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/DayRule.h"

void ButtonClockCount::OnCreate() { _btn = Owner().GetComponent<eng::Button>(); }

void ButtonClockCount::OnEnable() {
    std::optional<eng::LocalTime> until = DayRule::Read(eng::Prefs::GetString("ButtonClockCount" + Owner().Name()));
    // The -1 makes a missing or unreadable time count as unlocked; exactly 0 s left still locks.
    const int64_t left = until ? until->Seconds() - eng::WallClock::CurrentNow().Seconds() : -1;
    if (left >= 0) {
        Lock(left);
        return;
    }
    _locked = false;
    if (_btn) _btn->interactable = true;
    if (_clockBoard) _clockBoard->SetActive(false);
}

void ButtonClockCount::ClickMe() {
    const eng::LocalTime until = eng::WallClock::CurrentNow().AddSeconds(int64_t{_hoursUnlock} * 3600);
    // Read back as the button will next time, so a fresh lock shows 3h59m.
    Lock(int64_t{_hoursUnlock} * 3600 - 1);
    eng::Prefs::SetString("ButtonClockCount" + Owner().Name(), DayRule::Format(until));
    eng::Prefs::Save();
}

void ButtonClockCount::Lock(int64_t secondsLeft) {
    _locked = true;
    if (_btn) _btn->interactable = false;
    if (_clockBoard) _clockBoard->SetActive(true);
    // For 4 hours a use passes 14399 s: 3 full hours and 3599 s over give 3h59m.
    if (_tmpClock) _tmpClock->text = DayRule::HoursMinutes(secondsLeft);
}
