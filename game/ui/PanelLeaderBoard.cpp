#include "game/ui/PanelLeaderBoard.h"

#include "engine/core/Rng.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/npc/UtilGame.h"
#include "game/progression/DataManager.h"
#include "game/progression/PanelBestDeal.h"
#include "game/progression/SaveLimits.h"
#include "game/ui/UIItemRank.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Scores shown below the player fall by 0 or 1 a row and never under 0.
int Lower(int score) { return std::max(0, score - eng::Random::Range(0, 2)); }

// The name of whoever stands at `rank`: the same on every opening, and a hundred ranks in a row
// all different (37 shares no factor with the hundred names).
std::string NameAt(int rank) {
    const int count = static_cast<int>(UtilGame::NAMES.size());
    const int index = static_cast<int>((static_cast<int64_t>(rank) * 37 % count + count) % count);
    return UtilGame::NAMES[static_cast<size_t>(index)];
}

}  // namespace

UIItemRank* PanelLeaderBoard::NewRow(float y) {
    UIItemRank* row = item->Clone(parent->GetTransform());
    eng::RectTransform& rect = eng::RectTransform::Of(row->Owner());
    rect.SetAnchoredPosition3D({0.0f, y, 0.0f});
    // Moving a row to the other list keeps its world position, so the chain must be laid out now.
    rect.SyncChain();
    // A row's name once came from the game's random stream; the draw is kept so that a seed goes
    // on playing the same rounds after the leaderboard as it always did.
    eng::Random::Range(0, static_cast<int>(UtilGame::NAMES.size()));
    return row;
}

void PanelLeaderBoard::ActiveMe(Action callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    isNextButtonClicked = false;

    DataManager* data = DataManager::I();
    GamePlayController* controller = GamePlayController::I();
    if (data) playerRank = data->SaveData().PlayerRank;
    const int rank = playerRank.rank;
    const int score = playerRank.score;
    const int breaks = controller ? controller->GetGameScore() : 0;
    const float d = itemOffset;

    if (item && parent && parent_below) {
        int below = score + breaks;
        int above = below;
        std::vector<UIItemRank*> overtaken;
        float x = 0.0f;
        for (int i = 1; i < numberOfItemAbove; ++i) {
            UIItemRank* row = NewRow(d * i);
            if (i <= breaks) {
                row->SetRank(rank - i + 1);
                row->SetName(NameAt(rank - i + 1));
                row->GetTransform().SetParent(&parent_below->GetTransform(), true);
                overtaken.push_back(row);
                if (i == breaks) x = d * i;
            } else {
                above += eng::Random::Range(0, 5);
                row->SetScore(above);
                row->SetRank(rank - i);
                row->SetName(NameAt(rank - i));
            }
        }
        // The rows just passed score a little under the player, the nearest one highest.
        for (auto it = overtaken.rbegin(); it != overtaken.rend(); ++it) {
            below = Lower(below);
            (*it)->SetScore(below);
        }
        for (int j = 0; j < numberOfItemBelow; ++j) {
            UIItemRank* row = NewRow(-d * j);
            row->SetRank(rank + 1 + j);
            row->SetName(NameAt(rank + 1 + j));
            below = Lower(below);
            row->SetScore(below);
            row->GetTransform().SetParent(&parent_below->GetTransform(), true);
        }
        // The player's row stays put while both lists scroll past it.
        eng::Tweens::LocalMoveAxis(parent->GetTransform(), 1, -x, 1.0f).SetEase(ease);
        eng::Tweens::LocalMoveAxis(parent_below->GetTransform(), 1, -(breaks + 1) * d, 1.0f).SetEase(ease);
    }

    // The saved range leaves room for the rows around the player; the climb stops at its ends.
    playerRank.rank = SaveLimits::ClampRank(static_cast<int64_t>(rank) - breaks);
    playerRank.score = SaveLimits::ClampRank(static_cast<int64_t>(score) + breaks);
    if (data) {
        data->SaveData().PlayerRank = playerRank;
        data->Save();
    }
    if (itemPlayer) {
        itemPlayer->SetRank(playerRank.rank);
        itemPlayer->SetScore(playerRank.score);
    }
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_LeadberBoard);
}

void PanelLeaderBoard::Next_OnClick() {
    if (isNextButtonClicked) return;
    isNextButtonClicked = true;
    PanelBestDeal::OfferOrNextRound();
}
