/*
 * Polls the round's coin total late in the frame and rewrites the text only when the total differs
 * from the one shown.
 */
#include "app/RoundCoinCounter.h"

#include "engine/core/Transform.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Text.h"
#include "game/flow/GamePlayController.h"

#include <string>

void RoundCoinCounter::OnLateUpdate() {
    GamePlayController* round = GamePlayController::I();
    eng::Text* text = label.Get();
    if (!round || !text) return;
    int32_t coins = round->MoneyCollect();
    if (coins == _shown) return;
    // The first total replaces the initial -1 without a bounce, and a drop does not bounce either.
    bool grew = _shown >= 0 && coins > _shown;
    _shown = coins;
    text->text = std::to_string(coins);
    if (eng::Transform* icon = coin.Get(); icon && grew) {
        // A bounce cut off midway would leave the icon enlarged, so its scale goes back to 1
        // before the next one starts.
        eng::Tweens::Kill(icon);
        icon->SetLocalScale(glm::vec3(1.0f));
        eng::Tweens::Scale(*icon, glm::vec3(1.3f), 0.12f).SetLoops(2, eng::LoopType::Yoyo);
    }
}
