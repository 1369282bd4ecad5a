// Claims that a kill cuts short, and rewards paid on balances at the top of the range: the daily
// reward and the free spin pay exactly once whatever instant the app dies at, and no reward path
// lowers a balance or narrows it.
#include "game/progression/ClaimJournal.h"

#include "MetaLobby.h"
#include "fixtures/TempDir.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GamePlayController.h"
#include "game/progression/PanelSpin.h"
#include "game/progression/SpinWheel.h"
#include "game/ui/PanelGameWin.h"
#include "game/ui/PanelRateUs.h"
#include "game/ui/RateUs.h"
#include "game/ui/UIManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>

namespace {

constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
const char* const kNow = "2027-01-05T10:00:00";

// A launch of the game on the home screen, in a data folder that outlives it.
struct Launch : MetaLobby {
    explicit Launch(const std::string& folder, bool watchAds = false, const char* now = kNow)
        : MetaLobby(watchAds, now, folder) {}
    // When true, the reward panel is left open, so a caller can press Claim next.
    bool DailyOpen() {
        if (!Press("DailyReward")) return false;
        Run(0.5);
        return Clickable("Claim");
    }
    PanelSpin& OpenSpin() {
        EXPECT_TRUE(Press("LuckySpin"));
        Run(1.0);
        return *UIManager::I()->GetPanel<PanelSpin>();
    }
    bool JournalLeft() { return std::filesystem::exists(folder + "/" + ClaimJournal::kFileName); }
};

// Copies the data folder at each step of a claim: what a kill at that instant would leave.
struct KillPoints {
    // Only the first copy for a step is kept. Launches on the copies run while this is still
    // listening and the test is walking the map, so a step reported again must not replace the
    // folder in use.
    explicit KillPoints(const std::string& folder) {
        ClaimJournal::OnStepWritten.Add(this, [this, folder](int step) {
            if (at.count(step)) return;
            auto copy = std::make_unique<TempDir>();
            std::filesystem::copy(folder, copy->path,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            at[step] = std::move(copy);
        });
    }
    // The event is static and outlives this object, and the handler holds `this`, so it has to be
    // taken off here.
    ~KillPoints() { ClaimJournal::OnStepWritten.Remove(this); }
    std::map<int, std::unique_ptr<TempDir>> at;
};

TEST(ClaimJournalTest, AClaimKilledBetweenAnyTwoOfItsWritesIsPaidOnceAtTheNextStart) {
    struct Case {
        const char* claim;
        // Makes the claim in a launch; returns the coins it pays.
        std::function<int64_t(Launch&)> make;
        // Whether the claim can be made again in a launch on the folder it left.
        std::function<bool(Launch&)> again;
    };
    const Case cases[] = {
        {"daily reward",
         [](Launch& game) {
             EXPECT_TRUE(game.DailyOpen());
             EXPECT_TRUE(game.Press("Claim"));
             return int64_t{100};
         },
         [](Launch& game) { return game.DailyOpen(); }},
        {"free spin",
         [](Launch& game) {
             PanelSpin& panel = game.OpenSpin();
             panel._percentReceives = {1, 0, 1, 0, 1, 1};  // coin slots only
             EXPECT_TRUE(game.Press("FreeSpin"));
             // The slot is already settled once the button is pressed, so its coins can be read
             // before the wheel stops; the run after it lets the spin finish and pay.
             const int64_t coins = panel.SpinRewardInfos()[static_cast<size_t>(panel.IdReward())].Count;
             game.Run(panel._spin->spinTime + 2.0);
             return coins;
         },
         [](Launch& game) {
             game.OpenSpin();
             return game.Clickable("FreeSpin");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claim);
        TempDir folder;
        KillPoints kills(folder.path);
        int64_t coins = 0;
        {
            // The launch ends with this block, before any copy is started, while the folder and
            // the listener live on.
            Launch game(folder.path);
            game.SetMoney(1000);
            coins = c.make(game);
            EXPECT_EQ(game.Money(), 1000 + coins);
        }
        // Stops here on a wrong count, as missing copies would let the loop below pass with
        // nothing checked.
        ASSERT_EQ(kills.at.size(), 4u) << "a journal entry, the limits, the balance noted, the save";
        for (const auto& [step, copy] : kills.at) {
            SCOPED_TRACE("killed after step " + std::to_string(step));
            // Started twice after the kill, minutes later: the second start finds nothing left to do.
            for (const char* later : {"2027-01-05T10:05:00", "2027-01-05T10:10:00"}) {
                // With the daily reward both starts must show 1100, whether the kill fell before
                // the save or after it: the second must not add another 100. Both times are on the
                // day of the claim, so a new day cannot be what opens it again.
                Launch after(copy->path, false, later);
                EXPECT_EQ(after.Money(), 1000 + coins) << "paid once, never lost";
                EXPECT_EQ(after.File("save.chop")["Gem"], 1000 + coins);
                EXPECT_FALSE(after.JournalLeft());
                EXPECT_FALSE(c.again(after)) << "the claim is used up";
            }
        }
    }
}

TEST(ClaimJournalTest, RewardsOnBalancesAtTheTopNeverLowerOrNarrowThem) {
    // No room at all, room for exactly 807 coins, and a value over 32 bits. Cut to 32 bits,
    // 5,000,000,000 would become 705,032,704, and kTop - 807 taken through a double would come
    // back 216 lower.
    const int64_t balances[] = {kTop, kTop - 807, 5'000'000'000};
    struct Path {
        const char* name;
        bool videos;
        // Pays the reward in a launch on the home screen; returns the coins it offered.
        std::function<int64_t(Launch&)> pay;
    };
    // The three breaks give the round something to pay before the cheat ends it; the amount is
    // read once the run has left time for the win to be handled, and the test requires it to be
    // above 0.
    auto winRound = [](Launch& game) {
        EXPECT_TRUE(game.Press("Play"));
        game.Run(0.6);
        for (TypeBone bone : {TypeBone::Skull, TypeBone::Ribs, TypeBone::Pelvic})
            GamePlayController::I()->BreakBone(bone, {}, {}, {});
        game.game.runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
        game.Run(2.5);
        return int64_t{GamePlayController::I()->MoneyCollect()};
    };
    const Path paths[] = {
        {"daily reward", false,
         [](Launch& game) {
             EXPECT_TRUE(game.DailyOpen());
             EXPECT_TRUE(game.Press("Claim"));
             return int64_t{100};
         }},
        {"daily reward doubled", true,
         [](Launch& game) {
             EXPECT_TRUE(game.DailyOpen());
             EXPECT_TRUE(game.Press("ClaimX2"));
             return int64_t{200};
         }},
        {"free spin", false,
         [](Launch& game) {
             PanelSpin& panel = game.OpenSpin();
             // Only slot 5 has any weight, so the reward is known without asking the wheel.
             panel._percentReceives = {0, 0, 0, 0, 0, 1};
             EXPECT_TRUE(game.Press("FreeSpin"));
             game.Run(panel._spin->spinTime + 2.0);
             return int64_t{panel.SpinRewardInfos()[5].Count};
         }},
        {"rate-us reward", false,
         [](Launch& game) {
             // Forces the answer to true, so that the rating pays coins, before the panel is
             // shown.
             game.game.Find("PanelRateUs")->GetComponent<RateUs>()->_isCoinRate = [] { return true; };
             UIManager::I()->Show<PanelRateUs>();
             game.Run(0.6);
             EXPECT_TRUE(game.Press("Star4"));
             return int64_t{RateUs::kCoinReward};
         }},
        {"result screen", false,
         [winRound](Launch& game) {
             const int64_t coins = winRound(game);
             EXPECT_TRUE(game.Press("Take"));
             game.Run(0.2);
             return coins;
         }},
        {"result screen multiplied by a video", true,
         [winRound](Launch& game) {
             const int64_t coins = winRound(game);
             // A video watched to its end.
             UIManager::I()->GetPanel<PanelGameWin>()->_showRewarded = [](Action earned, Action) {
                 earned();
             };
             EXPECT_TRUE(game.Press("Multiply"));
             game.Run(0.2);
             return 2 * coins;  // at least
         }},
    };
    for (const Path& path : paths)
        for (int64_t balance : balances) {
            SCOPED_TRACE(std::string(path.name) + " on " + std::to_string(balance));
            // A fresh folder for each pair, so one claim cannot use up the next one's.
            TempDir folder;
            Launch game(folder.path, path.videos);
            game.SetMoney(balance);
            const int64_t offered = path.pay(game);
            ASSERT_GT(offered, 0);
            const int64_t after = game.Money();
            EXPECT_GE(after, balance);
            // A lower bound, since the video may multiply by more than 2. RewardTotal stops at
            // kTop, so the check holds there too; its own values are pinned by the next test.
            EXPECT_GE(after, GameMaster::RewardTotal(balance, offered));
            if (balance == kTop) {
                EXPECT_EQ(after, kTop);
            }
            EXPECT_EQ(game.File("save.chop")["Gem"].get<int64_t>(), after);
        }
}

TEST(ClaimJournalTest, TheCoinSumStopsAtTheTopAndNothingTakesAway) {
    struct Sum {
        int64_t balance, reward, total;
    };
    // A reward of 807 on kTop - 807 lands exactly on the top and 1000 is cut to it, while kTop -
    // 808 plus 1 is an ordinary sum. Rewards of zero or less leave the balance alone; the smallest
    // int64 is included because negating it would overflow.
    const Sum sums[] = {
        {kTop, 100, kTop},
        {kTop - 807, 1000, kTop},
        {kTop - 807, 807, kTop},
        {kTop - 808, 1, kTop - 807},
        {5'000'000'000, 300, 5'000'000'300},
        {5'000'000'000, kTop, kTop},
        {1000, 0, 1000},
        {1000, -500, 1000},
        {0, std::numeric_limits<int64_t>::min(), 0},
    };
    for (const Sum& sum : sums)
        EXPECT_EQ(GameMaster::RewardTotal(sum.balance, sum.reward), sum.total)
            << sum.balance << " + " << sum.reward;
}

TEST(ClaimJournalTest, AJournalThatIsNotOneTheGameWroteIsKeptAsideAndTheGameStarts) {
    // They run from text that does not parse, through wrong shapes and types, to values out of
    // range: negative coins, a balance of 2^64 - 1, which no int64 holds, and a skin numbered one
    // billion.
    const char* journals[] = {
        "{\"claims\": [ broken",
        "[1, 2]",
        "{\"claims\": [\"daily\"]}",
        "{\"claims\": [{\"id\": \"one\", \"coins\": 100}]}",
        "{\"claims\": [{\"id\": 1, \"coins\": -100}]}",
        "{\"claims\": [{\"id\": 1, \"balance\": 18446744073709551615}]}",
        "{\"claims\": [{\"id\": 1, \"skins\": [1000000000]}]}",
    };
    for (const char* journal : journals) {
        SCOPED_TRACE(journal);
        TempDir folder;
        // The unnamed stream closes at the end of the statement, so the journal is complete on
        // disk before the launch reads it.
        std::ofstream(folder.File(ClaimJournal::kFileName)) << journal;
        Launch game(folder.path);
        EXPECT_FALSE(game.JournalLeft());
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            keptAside |=
                entry.path().filename().string().rfind(std::string(ClaimJournal::kFileName) + ".corrupt-", 0) == 0;
        EXPECT_TRUE(keptAside);
        // A rejected journal pays nothing and uses nothing up: even the one naming 100 coins
        // leaves the balance at 0 and the daily reward open.
        EXPECT_EQ(game.Money(), 0);
        EXPECT_TRUE(game.DailyOpen());
    }
}

TEST(ClaimJournalTest, ANotedBalanceBelowTheSavedOneLowersNothing) {
    TempDir folder;
    {
        Launch first(folder.path);
        first.SetMoney(5000);
    }
    // The entry notes a balance of 1100 against 5000 saved. Taking it over would lose 3900, and
    // paying its 100 coins again would give 5100; the balance has to stay at 5000.
    std::ofstream(folder.File(ClaimJournal::kFileName))
        << R"({"claims":[{"id":1,"what":"daily reward","coins":100,"balance":1100,"skins":[],"wear":-1}]})";
    Launch game(folder.path);
    EXPECT_EQ(game.Money(), 5000);
    EXPECT_FALSE(game.JournalLeft());
}

}  // namespace
