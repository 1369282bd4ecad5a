/*
 * Fills the bar to 1 over 6 s, the same time SceneLoader waits before announcing its first round.
 */
#include "game/flow/UILoadingBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

void UILoadingBar::OnStart() {
    if (eng::Image* fill = _fill.Get()) eng::UiTweens::FillAmount(*fill, 1.0f, 6.0f);
}
