// The house ads: loads take their time and may fail, a shown ad is gone until loaded again, and
// every impression reports a well-formed revenue from another thread.
#include "engine/services/HouseAdMediation.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdPresenter.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// Stands in for the screen: it holds the card it was given until the test calls Close. No time
// passes in it, so a countdown never completes by itself.
struct FakePresenter : eng::AdPresenter {
    bool ShowCard(const eng::HouseAdCard& card, eng::HouseAdCardEvents events) override {
        // One card at a time. A refused card leaves the current one and its events untouched.
        if (shown) return false;
        shown = card;
        // The parameter hides the member of the same name, hence this->.
        this->events = std::move(events);
        return true;
    }
    bool CardShowing() const override { return shown.has_value(); }
    void SetBanner(bool on, glm::vec4, const std::string&) override { banner = on; }
    bool BannerShowing() const override { return banner; }
    // Clears the card before it reports, so CardShowing already answers false inside the closed
    // callback. It reports only the close and never a reward.
    void Close() {
        shown.reset();
        if (events.closed) events.closed();
    }
    std::optional<eng::HouseAdCard> shown;
    eng::HouseAdCardEvents events;
    bool banner = false;
};

// A runtime whose ads service is a HouseAdMediation drawing on the fake presenter, already
// initialized when the constructor returns. Loads take 1 s here, which is why the tests run 1.1 s
// to see one finish.
struct House {
    explicit House(float failChance = 0.0f, bool failAll = false) {
        runtime.GetServices().Dispatcher().SetDeterministic(true);
        runtime.GetServices().adPresenter = &presenter;
        eng::HouseAdSettings settings;
        settings.failChance = failChance;
        settings.failEveryLoad = failAll;
        settings.loadSeconds = 1.0;
        auto ads = std::make_unique<eng::HouseAdMediation>(runtime.GetServices(), settings);
        // Ownership moves to the services two lines down; house stays as a plain pointer for the
        // tests.
        house = ads.get();
        runtime.GetServices().SetAds(std::move(ads));
        house->Initialize([this] { initialized = true; });
        runtime.RunFor(0.2);
    }
    // Members are destroyed in reverse order, so the presenter goes before the runtime. Clearing
    // the pointer keeps the runtime from reaching a dead presenter while it shuts down.
    ~House() { runtime.GetServices().adPresenter = nullptr; }
    eng::Runtime runtime;
    FakePresenter presenter;
    eng::HouseAdMediation* house = nullptr;
    bool initialized = false;
};

TEST(HouseAdMediationTest, AnAdIsReadyALoadTimeAfterItsLoadAndGoneOnceShown) {
    House ads;
    ASSERT_TRUE(ads.initialized);
    int loaded = 0;
    ads.house->Events(eng::AdFormat::Interstitial).loaded = [&](const std::string&) { ++loaded; };
    ads.house->Load(eng::AdFormat::Interstitial, "unit");
    ads.house->Load(eng::AdFormat::Interstitial, "unit");  // one ad per unit
    // 0.9 s is short of the 1 s load time, and the 0.2 s that follow pass it.
    ads.runtime.RunFor(0.9);
    EXPECT_FALSE(ads.house->IsReady(eng::AdFormat::Interstitial, "unit"));
    ads.runtime.RunFor(0.2);
    EXPECT_TRUE(ads.house->IsReady(eng::AdFormat::Interstitial, "unit"));
    EXPECT_EQ(loaded, 1);
    // The second Load came while the first was still under way and started nothing, so loaded was
    // reported once as well.
    EXPECT_EQ(ads.house->LoadsStarted(), 1);
    ads.house->Show(eng::AdFormat::Interstitial, "unit");
    ASSERT_TRUE(ads.presenter.shown);
    EXPECT_EQ(ads.presenter.shown->closeAfter, 3.0);
    // The ad is used up by Show itself, while its card is still open.
    EXPECT_FALSE(ads.house->IsReady(eng::AdFormat::Interstitial, "unit"));
}

TEST(HouseAdMediationTest, WhenEveryLoadFailsNothingIsEverReady) {
    // The chance of failure is 0, so the failure can come only from the switch that fails every
    // load.
    House ads(0.0f, true);
    int failed = 0;
    ads.house->Events(eng::AdFormat::Rewarded).loadFailed = [&](const std::string&,
                                                                const eng::AdError& error) {
        ++failed;
        EXPECT_FALSE(error.message.empty());
    };
    ads.house->Load(eng::AdFormat::Rewarded, "unit");
    ads.runtime.RunFor(1.5);
    // Exactly one failure for one Load, although 1.5 s is well past the load time.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ads.house->IsReady(eng::AdFormat::Rewarded, "unit"));
}

TEST(HouseAdMediationTest, ARewardedCardGrantsOnlyWhenItsCountdownCompletes) {
    House ads;
    std::vector<std::string> events;
    eng::AdFormatEvents& rewarded = ads.house->Events(eng::AdFormat::Rewarded);
    rewarded.displayed = [&](const std::string&) { events.push_back("displayed"); };
    rewarded.rewardReceived = [&](const std::string&) { events.push_back("reward"); };
    rewarded.hidden = [&](const std::string&) { events.push_back("hidden"); };
    ads.house->Load(eng::AdFormat::Rewarded, "r");
    ads.runtime.RunFor(1.1);
    ads.house->Show(eng::AdFormat::Rewarded, "r");
    ASSERT_TRUE(ads.presenter.shown);
    EXPECT_EQ(ads.presenter.shown->rewardAfter, 5.0);
    // No time has run since Show, so the 5 s countdown is not complete: the close leads to hidden
    // without a reward.
    ads.presenter.Close();  // closed early
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "hidden"}));
}

TEST(HouseAdMediationTest, EveryImpressionReportsRevenueFromAnotherThread) {
    House ads;
    std::thread::id reportThread;
    eng::AdImpression impression;
    // Runs on the reporting thread, so it only notes the thread and copies the impression; the
    // checks are made on the test's thread.
    ads.house->Events(eng::AdFormat::Interstitial).revenuePaid = [&](const std::string&,
                                                                     const eng::AdImpression& i) {
        reportThread = std::this_thread::get_id();
        impression = i;
    };
    ads.house->Load(eng::AdFormat::Interstitial, "3f9c2a7b1e4d8c05");
    ads.runtime.RunFor(1.1);
    ads.house->Show(eng::AdFormat::Interstitial, "3f9c2a7b1e4d8c05");
    ads.runtime.RunFrames(1);
    // A default thread id belongs to no thread, so this shows that the callback ran at all. The
    // next check shows that it ran elsewhere.
    EXPECT_NE(reportThread, std::thread::id());
    EXPECT_NE(reportThread, std::this_thread::get_id());
    EXPECT_EQ(impression.adUnitIdentifier, "3f9c2a7b1e4d8c05");
    EXPECT_EQ(impression.format, "INTER");
    EXPECT_EQ(impression.networkName, "HouseAds");
    EXPECT_GT(impression.revenue, 0.0);
    EXPECT_LT(impression.revenue, 0.1);
}

TEST(HouseAdMediationTest, TheBannerIsSeenOnlyOnceLoadedAndWhileWanted) {
    House ads;
    ads.house->ShowBanner("b");  // never created: nothing
    EXPECT_FALSE(ads.presenter.banner);
    ads.house->CreateBanner("b", eng::BannerPosition::BottomCenter);
    // The wish to show is remembered: the banner appears when its load finishes, without another
    // call.
    ads.house->ShowBanner("b");
    EXPECT_FALSE(ads.presenter.banner) << "still loading";
    ads.runtime.RunFor(1.1);
    EXPECT_TRUE(ads.presenter.banner);
    ads.house->HideBanner("b");
    EXPECT_FALSE(ads.presenter.banner);
    // Hiding keeps the loaded banner, so it is back at once, with no second load to wait for.
    ads.house->ShowBanner("b");
    EXPECT_TRUE(ads.presenter.banner);
}

TEST(HouseAdMediationTest, TheSameSeedFailsTheSameLoads) {
    auto pattern = [] {
        // Both runs get a fresh House with equal settings, so their sequences of failures must
        // start from the same point.
        House ads(0.5f);
        std::string outcome;
        eng::AdFormatEvents& events = ads.house->Events(eng::AdFormat::Interstitial);
        events.loaded = [&](const std::string&) { outcome += "L"; };
        events.loadFailed = [&](const std::string&, const eng::AdError&) { outcome += "F"; };
        for (int i = 0; i < 12; ++i) {
            ads.house->Load(eng::AdFormat::Interstitial, "u");
            ads.runtime.RunFor(1.1);
            // A finished ad has to be used up before the next round, because a unit holds one ad
            // at a time. A failed load leaves nothing to show.
            if (ads.house->IsReady(eng::AdFormat::Interstitial, "u")) {
                ads.house->Show(eng::AdFormat::Interstitial, "u");
                // The presenter refuses a new card while one is open, so it is closed before the
                // next round.
                ads.presenter.Close();
            }
        }
        return outcome;
    };
    std::string first = pattern();
    EXPECT_EQ(first, pattern());
    // Twelve equal outcomes would match between the runs whatever the seed did, so both letters
    // have to occur.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('L'), std::string::npos);
}

}  // namespace
