#pragma once
// The versus part of the result screen: the player and every opponent ranked by the coins of the
// bones they broke, and who broke most. Outside versus rounds it stays out of the way.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

class UIVersusBoard : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::SceneObject> _content;                  // shown in versus rounds only
    std::vector<eng::Ref<eng::SceneObject>> _normalOnly;  // what the board takes the place of
    eng::Ref<eng::Text> _tmpLeader;                       // "REX BROKE MOST!"
    std::vector<eng::Ref<eng::Text>> _tmpRows;            // one line each, best first; spare lines hidden

    struct Score {
        std::string name;
        int coins = 0;
        bool isPlayer = false;
    };

    // Fills the board from the round when the result screen opens.
    void OnEnable() override;

    // The round's standings, best first; the player leads a tie.
    static std::vector<Score> Standings();
    // The caption of one line: "1. REX  45".
    static std::string RowText(int place, const Score& score);
};
