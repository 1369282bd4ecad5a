#pragma once
// The ranking shown after a won normal level: the player climbs one place per bone broken in the
// level, past made-up rivals, and the new standing is saved at once.
#include "engine/core/Ref.h"
#include "engine/routine/Ease.h"
#include "game/progression/PlayerRank.h"
#include "game/ui/PanelBase.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng

class UIItemRank;

class PanelLeaderBoard : public PanelBase {
public:
    // Authored.
    eng::Ref<UIItemRank> item;  // the row template, inactive
    eng::Ref<eng::RectTransform> parent;
    eng::Ref<eng::RectTransform> parent_below;
    eng::Ref<UIItemRank> itemPlayer;
    int numberOfItemAbove = 50;
    int numberOfItemBelow = 10;
    float itemOffset = 110.0f;
    eng::Ease ease = eng::Ease::OutQuad;

    PlayerRank playerRank;
    bool isNextButtonClicked = false;

    // Fills the rows around the player, scrolls them past, and saves the new rank and score.
    void ActiveMe(Action callBack) override;
    // Leads to the next round, once.
    void Next_OnClick();

private:
    UIItemRank* NewRow(float y);
};
