#include "game/progression/ButtonClockCount.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/DayRule.h"

void ButtonClockCount::OnCreate() { _btn = Owner().GetComponent<eng::Button>(); }

std::string ButtonClockCount::LockKey() const { return "ButtonClockCount" + Owner().Name(); }

std::string ButtonClockCount::LockValueNow() const {
    return DayRule::Format(eng::WallClock::CurrentNow().AddSeconds(int64_t{_hoursUnlock} * 3600));
}

void ButtonClockCount::OnEnable() {
    std::optional<eng::LocalTime> until = DayRule::Read(eng::Prefs::GetString(LockKey()));
    const int64_t left = until ? until->Seconds() - eng::WallClock::CurrentNow().Seconds() : -1;
    // An unlock time further ahead than one lock lasts was stored by a clock set wrong: it locks
    // nothing, or one launch in the far future would keep the button locked for years.
    if (left >= 0 && left <= int64_t{_hoursUnlock} * 3600) {
        Lock(left);
        return;
    }
    _locked = false;
    if (_btn) _btn->interactable = true;
    if (_clockBoard) _clockBoard->SetActive(false);
}

void ButtonClockCount::ClickMe() {
    const std::string until = LockValueNow();
    Locked();
    eng::Prefs::SetString(LockKey(), until);
    eng::Prefs::Save();
}

// Read back as the button will next time, so a fresh lock shows 3h59m.
void ButtonClockCount::Locked() { Lock(int64_t{_hoursUnlock} * 3600 - 1); }

void ButtonClockCount::Lock(int64_t secondsLeft) {
    _locked = true;
    if (_btn) _btn->interactable = false;
    if (_clockBoard) _clockBoard->SetActive(true);
    // For 4 hours a use passes 14399 s: 3 full hours and 3599 s over give 3h59m.
    if (_tmpClock) _tmpClock->text = DayRule::HoursMinutes(secondsLeft);
}
