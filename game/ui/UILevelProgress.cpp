/*
 * Splits the current level into a group and a slot k within it, then paints the strip once at
 * start. With five levels per group, level 7 gives k = 2: slots 0 and 1 show "Pass", slot 2 shows
 * "Current" and slot 3 carries the coin bonus.
 */
#include "game/ui/UILevelProgress.h"

#include "engine/core/SceneObject.h"

#include "engine/ui/Image.h"
#include "game/flow/GameMaster.h"
#include "game/levels/Constrains.h"
#include "game/levels/LevelConfig.h"
#include <algorithm>

namespace {

void SetChildActive(eng::SceneObject& slot, const char* name, bool active) {
    if (eng::Transform* child = slot.GetTransform().Find(name)) child->Owner().SetActive(active);
}

}  // namespace

void UILevelProgress::OnStart() {
    GameMaster* master = GameMaster::I();
    LevelConfig* levels = LevelConfig::I();
    if (!master || !levels) return;
    int level = master->LEVEL();
    // A negative level would leave a negative remainder and index the fill table before its start,
    // so it counts as level 0.
    int k = std::max(level, 0) % Constrains::CountLevelPerGroup;
    if (eng::Image* current = _currentLevelImg.Get()) current->sprite = levels->GetLevelGroupInfo(level).Icon;
    if (eng::Image* next = _nextLevelImg.Get())
        next->sprite = levels->GetLevelGroupInfo(level + Constrains::CountLevelPerGroup).Icon;
    // A fill table with no entry for this slot leaves the bar at its authored amount.
    if (eng::Image* fill = _fill.Get(); fill && k < static_cast<int>(_fillConfigs.size()))
        fill->SetFillAmount(_fillConfigs[k]);
    for (int j = 0; j < static_cast<int>(_allProgressItems.size()); ++j) {
        eng::SceneObject* slot = _allProgressItems[j].Get();
        if (!slot) continue;
        SetChildActive(*slot, "CoinBonus", j == 3);
        SetChildActive(*slot, "Current", j == k);
        // The slot's own image is switched off where the "Current" child takes its place.
        if (eng::Image* image = slot->GetComponent<eng::Image>()) image->SetEnabled(j != k);
        SetChildActive(*slot, "Pass", j < k);
    }
}
