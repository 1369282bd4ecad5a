// SHARE on the replay screen in the browser: the game plays the clip (the fall's best part, then
// the end card) with the replay's controls put away while the page records it, then the button
// offers the video until the player leaves the replay. The page's recorder is a double here; the
// browser test records for real.
#include "fixtures/BootedGame.h"

#include "app/AutoPlayer.h"
#include "app/ReplayScreen.h"
#include "app/WebClipShare.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/replay/ReplayPlayer.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

struct FakePage : eng::PageRecorder {
    State state = State::Idle;
    bool refuse = false;  // Start fails, as in a browser without MediaRecorder
    bool share = false;   // a share sheet for files
    int starts = 0, stops = 0, offers = 0, discards = 0, lastProgress = -1;
    Settings settings;

    bool Start(const Settings& s, std::string& error) override {
        if (refuse) {
            error = "this browser cannot record video";
            return false;
        }
        ++starts;
        settings = s;
        state = State::Recording;
        return true;
    }
    void Crop(const eng::Rect&) override {}
    void Progress(int percent) override { lastProgress = percent; }
    void Stop() override {
        ++stops;
        state = State::Finishing;
    }
    State Poll() override { return state; }
    bool CanShare() override { return share; }
    void Offer() override { ++offers; }
    void Discard() override {
        ++discards;
        state = State::Idle;
    }
};

struct WebShareGame {
    BootedGame game;
    ReplayScreen* screen = nullptr;
    ReplayPlayer* player = nullptr;
    WebClipShare* share = nullptr;
    FakePage* page = nullptr;

    WebShareGame() {
        eng::SceneObject* driver =
            game.runtime().GetWorld().CreateObject("AutoPlayer", &game.runtime().Scenes().Survivors());
        driver->AddComponent<AutoPlayer>()->rounds = 1;
        if (!game.runtime().RunUntil([&] { return game.Shown("PanelGameWin"); }, 150.0)) return;
        driver->SetActive(false);
        screen = game.runtime().GetWorld().FindFirstActive<ReplayScreen>();
        player = game.runtime().GetWorld().FindFirstActive<ReplayPlayer>();
        share = screen->Owner().AddComponent<WebClipShare>();
        auto fake = std::make_unique<FakePage>();
        page = fake.get();
        share->page = std::move(fake);
    }
    std::string Caption() { return screen->shareCaption ? screen->shareCaption->text : ""; }
};

TEST(WebClipShareTest, ShareRecordsTheClipThenOffersItUntilTheReplayIsLeft) {
    WebShareGame w;
    ASSERT_TRUE(w.share);
    BootedGame& game = w.game;
    ASSERT_TRUE(game.Press("Replay"));
    game.runtime().RunFor(1.0);
    const double before = w.player->Time();

    ASSERT_TRUE(game.Press("Share"));
    const ClipSpan span = w.share->Span();
    EXPECT_EQ(w.page->starts, 1);
    EXPECT_EQ(w.page->settings.width, 540);
    EXPECT_EQ(w.page->settings.height, 960);
    EXPECT_EQ(w.page->settings.fps, 30);
    EXPECT_TRUE(std::regex_match(w.page->settings.name, std::regex(R"(bonefall-\d{8}-\d{6}-level_\d+)")))
        << w.page->settings.name;
    EXPECT_EQ(w.share->Current(), WebClipShare::Step::Recording);
    // Only the fall is filmed: the controls are away, the replay plays from the clip's start at 1x.
    EXPECT_FALSE(game.Shown("ReplayCanvas"));
    EXPECT_NEAR(w.player->Time(), span.from, 0.1);
    EXPECT_EQ(w.player->speed, 1.0f);
    EXPECT_GE(span.Seconds(), 4.0);
    EXPECT_LE(span.Seconds(), 30.0);

    game.runtime().RunFor(span.FallSeconds() - 0.3);
    EXPECT_EQ(w.page->stops, 0);
    EXPECT_FALSE(game.Shown("ReplayEndCard"));
    EXPECT_GT(w.page->lastProgress, 50);
    EXPECT_LT(w.page->lastProgress, 100);
    // The card follows the fall, over its last frame, and is filmed for its whole time.
    const double frame = game.runtime().Options().frameTime;
    int frames = 0;
    while (!game.Shown("ReplayEndCard") && frames++ < 60) game.runtime().RunFrames(1);
    EXPECT_NEAR(frames * frame, 0.3, 0.1);
    EXPECT_EQ(w.player->speed, 0.0f);
    frames = 0;
    while (w.page->stops == 0 && frames++ < 200) game.runtime().RunFrames(1);
    EXPECT_NEAR(frames * frame, ClipSpan::kEndCardSeconds, 0.1);
    EXPECT_EQ(w.page->lastProgress, 100);
    game.runtime().RunFrames(2);
    EXPECT_FALSE(game.Shown("ReplayEndCard"));
    EXPECT_TRUE(game.Shown("ReplayCanvas"));
    EXPECT_NEAR(w.player->Time(), before, 0.1) << "the replay goes on where SHARE was pressed";

    // While the page finishes the video nothing is offered; once ready, each tap offers it.
    EXPECT_EQ(w.Caption(), "CLIP 100 %");
    ASSERT_TRUE(game.Press("Share"));
    EXPECT_EQ(w.page->offers, 0);
    EXPECT_EQ(w.page->starts, 1);
    w.page->state = eng::PageRecorder::State::Ready;
    game.runtime().RunFrames(1);
    EXPECT_EQ(w.share->Current(), WebClipShare::Step::Ready);
    EXPECT_EQ(w.Caption(), "SAVE");
    ASSERT_TRUE(game.Press("Share"));
    ASSERT_TRUE(game.Press("Share"));  // a share sheet closed without sending: the button stays
    EXPECT_EQ(w.page->offers, 2);
    EXPECT_EQ(w.Caption(), "SAVE");

    // Leaving the replay drops the video; the next replay starts from SHARE again.
    ASSERT_TRUE(game.Press("Close"));
    EXPECT_EQ(w.share->Current(), WebClipShare::Step::Idle);
    EXPECT_EQ(w.page->discards, 1);
    ASSERT_TRUE(game.Press("Replay"));
    EXPECT_EQ(w.Caption(), "SHARE");
}

TEST(WebClipShareTest, ARefusedOrInterruptedRecordingLeavesTheReplayAsItWas) {
    WebShareGame w;
    ASSERT_TRUE(w.share);
    BootedGame& game = w.game;
    ASSERT_TRUE(game.Press("Replay"));

    // A browser that cannot record says so on the button; the replay goes on.
    w.page->refuse = true;
    ASSERT_TRUE(game.Press("Share"));
    EXPECT_EQ(w.share->Current(), WebClipShare::Step::Failed);
    EXPECT_EQ(w.Caption(), "NO CLIP");
    EXPECT_TRUE(game.Shown("ReplayCanvas"));

    // A page hidden while it records drops the recording (it would film a frozen picture).
    w.page->refuse = false;
    ASSERT_TRUE(game.Press("Share"));
    ASSERT_EQ(w.share->Current(), WebClipShare::Step::Recording);
    game.runtime().RunFor(1.0);
    game.runtime().ApplicationPause(true);
    game.runtime().ApplicationPause(false);
    game.runtime().RunFrames(2);
    EXPECT_EQ(w.share->Current(), WebClipShare::Step::Idle);
    EXPECT_EQ(w.page->discards, 1);
    EXPECT_TRUE(game.Shown("ReplayCanvas"));
    EXPECT_FALSE(game.Shown("ReplayEndCard"));
    EXPECT_EQ(w.Caption(), "SHARE");

    // A slow page: every frame takes twice the game's frame time on the page's clock, which the
    // game caps. The replay keeps the fall's own pace, so the video is not in slow motion.
    double now = 0.0;
    const double frame = game.runtime().Options().frameTime;
    w.share->clock = [&] { return now += 2.0 * frame; };
    ASSERT_TRUE(game.Press("Share"));
    const double start = w.player->Time();
    game.runtime().RunFrames(20);
    EXPECT_NEAR(w.player->Time() - start, 40 * frame, 3 * frame);
    game.runtime().ApplicationPause(true);
    game.runtime().ApplicationPause(false);
    w.share->clock = nullptr;

    // Where the browser has a share sheet for files, the ready button says SEND.
    w.page->share = true;
    ASSERT_TRUE(game.Press("Share"));
    game.runtime().RunFor(w.share->Span().Seconds() + 0.5);
    ASSERT_EQ(w.page->stops, 1);
    w.page->state = eng::PageRecorder::State::Ready;
    game.runtime().RunFrames(1);
    EXPECT_EQ(w.Caption(), "SEND");
}

}  // namespace
