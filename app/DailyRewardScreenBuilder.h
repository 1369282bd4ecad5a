#pragma once
// Builds the daily-reward calendar from the content's days: a card per day, the claim buttons and
// the close button.
#include "game/ui/ShowRewarded.h"

namespace eng {
class SceneObject;
}
struct DailyCalendar;

class DailyRewardScreenBuilder {
public:
    static void Build(eng::SceneObject& uiRoot, const DailyCalendar& calendar, const ShowRewarded& rewarded);
};
