/*
 * Keeps a per-day use count in the preferences: OnEnable loads or refills it, ClickMe spends one,
 * and Refresh shows it and disables the button at zero.
 */
#include "game/progression/ButtonDayCount.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/DayRule.h"

void ButtonDayCount::OnCreate() { _btn = Owner().GetComponent<eng::Button>(); }

std::string ButtonDayCount::CountKey() const { return "ButtonDayCount" + Owner().Name(); }

void ButtonDayCount::OnEnable() {
    const std::string countKey = CountKey();
    const std::string timeKey = "ButtonDayTime" + Owner().Name();
    const eng::LocalTime now = eng::WallClock::CurrentNow();
    std::optional<eng::LocalTime> last = DayRule::Read(eng::Prefs::GetString(timeKey));
    // Without a readable time stamp the day counts as new, so a first run starts with the full
    // count.
    if (!last || DayRule::IsNewDay(*last, now)) {
        _curCount = _numberPerDay;
        eng::Prefs::SetInt(countKey, _curCount);
    } else {
        _curCount = eng::Prefs::GetInt(countKey, 5);
    }
    Refresh();
    eng::Prefs::SetString(timeKey, DayRule::Format(now));
}

void ButtonDayCount::ClickMe() {
    // Worked out from _curCount, not from the stored number, so a claim that has already written
    // the new count is not counted twice.
    _curCount = CountAfterUse();
    eng::Prefs::SetInt(CountKey(), _curCount);
    eng::Prefs::Save();
    Refresh();
}

void ButtonDayCount::Refresh() {
    if (_tmpCount) _tmpCount->text = std::to_string(_curCount);
    if (_btn) _btn->interactable = _curCount > 0;
}
