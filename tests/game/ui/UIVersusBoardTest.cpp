/*
 * Pins down the end-of-round wording and the player's rank, both worked out from plain arguments
 * without a running game.
 */
#include "game/ui/UIVersusBoard.h"

#include <gtest/gtest.h>

namespace {

TEST(UIVersusBoardTest, OnlyFirstPlaceWinsTheOthersReadTheirPlace) {
    struct Case {
        int place, of;
        const char* title;
    };
    // 11, 12 and 13 take TH despite their last digit, while 21 and 22 go back to ST and ND.
    for (const Case& c :
         {Case{1, 7, "YOU WIN!"}, Case{2, 7, "2ND OF 7"}, Case{3, 7, "3RD OF 7"}, Case{4, 7, "4TH OF 7"},
          Case{7, 7, "7TH OF 7"}, Case{11, 13, "11TH OF 13"}, Case{12, 13, "12TH OF 13"},
          Case{13, 13, "13TH OF 13"}, Case{21, 22, "21ST OF 22"}, Case{22, 22, "22ND OF 22"}})
        EXPECT_EQ(UIVersusBoard::PlaceTitle(c.place, c.of), c.title);
}

TEST(UIVersusBoardTest, ThePlayersPlaceIsItsLineInTheStandings) {
    EXPECT_EQ(UIVersusBoard::PlayerPlace({}), 0) << "not a versus round";
    // Places count from 1, and a tie at 30 still gives the player, listed first, place 1.
    EXPECT_EQ(UIVersusBoard::PlayerPlace({{"YOU", 30, true}, {"REX", 30, false}}), 1);
    EXPECT_EQ(UIVersusBoard::PlayerPlace({{"REX", 45, false}, {"MOCHI", 40, false}, {"YOU", 30, true}}), 3);
}

}  // namespace
