#pragma once
// The versus part of the result screen: the player and every opponent ranked by the coins of the
// bones they broke, who broke most, and the player's place in the result's title ("YOU WIN!" only
// for first, "3RD OF 7" otherwise). Outside versus rounds it stays out of the way.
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
    eng::Ref<eng::SceneObject> _content;                   // shown in versus rounds only
    std::vector<eng::Ref<eng::SceneObject>> _normalOnly;   // what the board takes the place of
    eng::Ref<eng::Text> _tmpLeader;                        // "REX BROKE MOST!"
    std::vector<eng::Ref<eng::Text>> _tmpRows;             // the caption of each line, best first
    std::vector<eng::Ref<eng::SceneObject>> _lines;        // each line's holder; spare lines hidden
    std::vector<eng::Ref<eng::SceneObject>> _playerMarks;  // one per line: lit on the player's line
    eng::Ref<eng::Text> _tmpTitle;                         // the result's title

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
    // The player's place in the standings, from 1; 0 outside a versus round.
    static int PlayerPlace(const std::vector<Score>& standings);
    // The title for a place among `of`: "YOU WIN!" for first, else "2ND OF 7".
    static std::string PlaceTitle(int place, int of);

private:
    std::string _normalTitle;  // the title of every other round, kept from before the first change
    bool _titleKept = false;
};
