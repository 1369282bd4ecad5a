/*
 * Ranks the player and the active opponents by coins and writes the result into the result screen.
 * Each time the board is enabled it takes a fresh snapshot of the standings, and that one sorted
 * list drives the title, the leader line, the rows and the player's mark, so they agree with each
 * other. An empty list stands for a round without versus scoring and switches the screen back to
 * its normal objects and title.
 */
#include "game/ui/UIVersusBoard.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GamePlayController.h"
#include "game/npc/NpcScoreTracker.h"
#include "game/npc/PvpNpcController.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string text) {
    // std::toupper is undefined for negative values other than EOF, so a plain char has to pass
    // through unsigned char first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<UIVersusBoard::Score> UIVersusBoard::Standings() {
    std::vector<Score> scores;
    GamePlayController* round = GamePlayController::I();
    NpcScoreTracker* tracker = round ? round->NpcScoreTracker() : nullptr;
    if (!tracker) return scores;
    scores.push_back({"YOU", round->MoneyCollect(), true});
    for (PvpNpcController* npc : eng::Runtime::Require().GetWorld().FindAllActive<PvpNpcController>())
        scores.push_back({NpcScoreTracker::DisplayName(*npc), tracker->GetNpcScore(*npc), false});
    // With YOU at 45 and rivals at 45 and 60, the order is 60, YOU, 45. Rivals level on coins keep
    // the order the world returned them in.
    std::stable_sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) {
        if (a.coins != b.coins) return a.coins > b.coins;
        return a.isPlayer && !b.isPlayer;
    });
    return scores;
}

std::string UIVersusBoard::RowText(int place, const Score& score) {
    return std::to_string(place) + ". " + Upper(score.name) + "  " + std::to_string(score.coins);
}

int UIVersusBoard::PlayerPlace(const std::vector<Score>& standings) {
    for (size_t i = 0; i < standings.size(); ++i)
        if (standings[i].isPlayer) return static_cast<int>(i) + 1;
    return 0;
}

std::string UIVersusBoard::PlaceTitle(int place, int of) {
    if (place == 1) return "YOU WIN!";
    // 11, 12 and 13 take TH despite their last digit, in every hundred: 112 gives 12 here and
    // stays "112TH", while 22 goes on to the switch and becomes "22ND".
    const int tens = place % 100;
    const char* suffix = "TH";
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
        case 1: suffix = "ST"; break;
        case 2: suffix = "ND"; break;
        case 3: suffix = "RD"; break;
        default: break;
        }
    }
    return std::to_string(place) + suffix + " OF " + std::to_string(of);
}

void UIVersusBoard::OnEnable() {
    std::vector<Score> scores = Standings();
    bool versus = !scores.empty();
    if (eng::Text* title = _tmpTitle.Get()) {
        // Read once only: on later enables the text may already be a place title from an earlier
        // round.
        if (!_titleKept) {
            _normalTitle = title->text;
            _titleKept = true;
        }
        title->text =
            versus ? PlaceTitle(PlayerPlace(scores), static_cast<int>(scores.size())) : _normalTitle;
    }
    if (_content) _content->SetActive(versus);
    // The card itself is drawn only behind the standings.
    if (auto* card = Owner().GetComponent<eng::Image>()) card->SetEnabled(versus);
    for (auto& object : _normalOnly)
        if (object) object->SetActive(!versus);
    // Everything below may read scores[0], which exists only past this point.
    if (!versus) return;
    if (_tmpLeader)
        _tmpLeader->text = scores[0].isPlayer ? "YOU BROKE MOST!" : Upper(scores[0].name) + " BROKE MOST!";
    for (size_t i = 0; i < _tmpRows.size(); ++i) {
        if (!_tmpRows[i]) continue;
        bool used = i < scores.size();
        _tmpRows[i]->Owner().SetActive(used);
        if (used) _tmpRows[i]->text = RowText(static_cast<int>(i) + 1, scores[i]);
    }
    for (size_t i = 0; i < _lines.size(); ++i)
        if (_lines[i]) _lines[i]->SetActive(i < scores.size());
    for (size_t i = 0; i < _playerMarks.size(); ++i)
        if (_playerMarks[i]) _playerMarks[i]->SetActive(i < scores.size() && scores[i].isPlayer);
}
