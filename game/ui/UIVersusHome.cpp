/*
 * Checks each frame until the round is ready, then shows either the versus or the normal objects.
 * In a versus level it goes on checking until each active opponent has a name on its tag, then
 * writes the line and sets _applied, after which updates return at once.
 */
#include "game/ui/UIVersusHome.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/npc/NameTag.h"
#include "game/npc/NpcScoreTracker.h"
#include "game/npc/PvpNpcController.h"

#include <cctype>

void UIVersusHome::OnUpdate() {
    GamePlayController* round = GamePlayController::I();
    if (_applied || !round || !round->IsGameReady()) return;
    bool versus = round->IsLevelPVP();
    if (_content) _content->SetActive(versus);
    for (auto& object : _normalOnly)
        if (object) object->SetActive(!versus);
    // With no line to write the work ends here; otherwise the switches above are repeated each
    // frame until the names are in.
    _applied = !versus || !_tmpRivals;
    if (_applied) return;
    std::vector<PvpNpcController*> rivals =
        eng::Runtime::Require().GetWorld().FindAllActive<PvpNpcController>();
    // The tags draw their names on their first frame: until then, ask again.
    for (PvpNpcController* rival : rivals)
        if (!rival->nameTag || rival->nameTag->characterName.empty()) return;
    _applied = true;
    std::string text = "VS";
    for (size_t i = 0; i < rivals.size(); ++i) {
        // Three rivals give "VS A, B AND C", and a single one gives "VS A".
        text += i == 0 ? " " : i + 1 == rivals.size() ? " AND " : ", ";
        for (char c : NpcScoreTracker::DisplayName(*rivals[i]))
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    _tmpRivals->text = text;
}

void UIVersusHome::Back_OnClick() {
    if (GameMaster* master = GameMaster::I()) master->ReloadGame(0);
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}
