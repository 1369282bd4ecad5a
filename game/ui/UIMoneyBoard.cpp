/*
 * Listens for coin changes while enabled and rewrites the balance from GameMaster on each one,
 * with a bounce of the icon. The subscription is keyed by this object, so OnDisable can remove
 * exactly its own.
 */
#include "game/ui/UIMoneyBoard.h"

#include "engine/core/Transform.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Text.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/npc/UtilGame.h"

void UIMoneyBoard::OnEnable() {
    EventManager::OnChangeCoin.Add(this, [this] { OnUpdateCoin(); });
    UpdateText(false);
}

void UIMoneyBoard::OnDisable() { EventManager::OnChangeCoin.Remove(this); }

void UIMoneyBoard::OnUpdateCoin() { UpdateText(true); }

void UIMoneyBoard::UpdateText(bool isAnim) {
    if (isAnim && _coinObject) {
        eng::Transform& coin = *_coinObject;
        // The rest scale is read once, before the first bounce; reading it later could catch the
        // icon half enlarged.
        if (!_restKnown) {
            _restScale = coin.LocalScale();
            _restKnown = true;
        }
        // A change during a bounce starts over from rest, or the icon would stay enlarged.
        eng::Tweens::Kill(&coin);
        coin.SetLocalScale(_restScale);
        // Two yoyo loops make one way out and one way back, 0.3 seconds in all.
        eng::Tweens::Scale(coin, 1.15f, 0.15f).SetLoops(2, eng::LoopType::Yoyo);
    }
    GameMaster* master = GameMaster::I();
    if (_tmp) _tmp->text = UtilGame::ConvertMoneyToText(master ? master->MONEY() : 0);
}
