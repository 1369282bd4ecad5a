// Every gate and timer of the mediation ads, on a scripted ad SDK: the load retry back-off, the
// interstitial interval, the rewarded outcomes, the app-open ad after a stay in the background,
// and the revenue report.
#include "ServicesRig.h"

#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using eng::AdFormat;

// The three full-screen formats are requested as soon as the SDK is up, one load each. The banner
// waits on a timer, so it is still missing at first and exists after 0.55 s, just past the half
// second.
TEST(MediationAdManagerTest, StartingLoadsOneAdOfEachFormatAndTheBannerHalfASecondLater) {
    ServicesRig rig;
    EXPECT_EQ(rig.ads->initializeCalls, 1);
    EXPECT_EQ(rig.ads->LoadsOf(AdFormat::Interstitial), 1);
    EXPECT_EQ(rig.ads->LoadsOf(AdFormat::Rewarded), 1);
    EXPECT_EQ(rig.ads->LoadsOf(AdFormat::AppOpen), 1);
    EXPECT_EQ(rig.ads->bannersCreated, 0);
    rig.Run(0.55);
    EXPECT_EQ(rig.ads->bannersCreated, 1);
    EXPECT_EQ(rig.ads->extras["adaptive_banner"], "false");
    EXPECT_EQ(rig.ads->background, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(rig.ads->width, static_cast<float>(eng::Screen::width()));
    EXPECT_TRUE(rig.ads->bannerShown);
}

TEST(MediationAdManagerTest, NoFormatIsRequestedBeforeTheSdkHasStarted) {
    // A later launch whose consent form is still open: the SDK waits for the answer, and every
    // request of the game meanwhile (the app-open ad after the loading bar, a video, an interstitial
    // before a reload) asks the SDK for nothing.
    ServicesRig rig(false);
    // The mark that a first request leaves behind. Without it ShowAOA would stop at the
    // first-request rule, and the test would not show that it is the SDK's start that holds the
    // load back.
    eng::Prefs::SetInt("ShowAOA", 1);
    rig.manager->ShowAOA();
    int interstitialDone = 0;
    rig.manager->ShowInterAds([&] { ++interstitialDone; });
    rig.manager->ShowRewardAds([] {}, [] {});
    // Longer than 64 s, the longest retry delay, so a retry timer started by one of these requests
    // would have run out and shown up as a load.
    rig.Run(70.0);
    EXPECT_TRUE(rig.ads->loads.empty());
    EXPECT_EQ(interstitialDone, 1) << "the caller goes on without an ad";
    // Plays the SDK's start callback by hand. The requests made meanwhile were not queued: each
    // format is loaded once, not once more for every earlier call.
    rig.ads->onInit();
    EXPECT_EQ(rig.ads->LoadsOf(AdFormat::AppOpen), 1);
    EXPECT_EQ(rig.ads->LoadsOf(AdFormat::Rewarded), 1);
}

TEST(MediationAdManagerTest, LoadsThatFailAreRetriedAfter2To64SecondsAndASuccessStartsOver) {
    ServicesRig rig;
    const std::string unit = rig.settings.adInterUnitId;
    std::vector<double> delays;
    // Fails a load, then steps frame by frame until the next one is asked for and notes the game
    // time between the two. Rounding takes out the part of a frame by which the timer overshoots.
    // The 100 s limit, well above the longest delay of 64 s, keeps a retry that never comes from
    // hanging the test.
    auto failAndTime = [&] {
        int before = rig.ads->LoadsOf(AdFormat::Interstitial);
        double failedAt = eng::Time::time();
        rig.ads->LoadFailed(AdFormat::Interstitial, unit);
        while (rig.ads->LoadsOf(AdFormat::Interstitial) == before && eng::Time::time() < failedAt + 100.0)
            rig.runtime().RunFrames(1);
        delays.push_back(std::round(rig.ads->loads.back().time - failedAt));
    };
    // The delay is 2 to the power of the attempt, held at 64: the sixth failure gives 64 and so do
    // the seventh and eighth. The counter itself is not held and goes on to 8.
    for (int i = 0; i < 8; ++i) failAndTime();
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64}));
    EXPECT_EQ(rig.manager->RetryAttemptInter(), 8);
    rig.ads->Loaded(AdFormat::Interstitial, unit);
    EXPECT_EQ(rig.manager->RetryAttemptInter(), 0);
    delays.clear();
    // The success put the counter back to 0, so this failure is attempt 1 again and waits 2 s, not
    // 64.
    failAndTime();
    EXPECT_EQ(delays, std::vector<double>{2});
}

TEST(MediationAdManagerTest, RetriesRunOnTheGameClockAndWaitWhileItStands) {
    ServicesRig rig;
    rig.ads->LoadFailed(AdFormat::Rewarded, rig.settings.adRewardUnitId);
    int loads = rig.ads->LoadsOf(AdFormat::Rewarded);
    // The retry is due in 2 s of game time. With the scale at 0 the runtime still runs for five
    // seconds, but none of them count towards the delay.
    eng::Time::setTimeScale(0.0f);
    rig.runtime().RunFor(5.0);
    EXPECT_EQ(rig.ads->LoadsOf(AdFormat::Rewarded), loads);
    eng::Time::setTimeScale(1.0f);
    // The whole 2 s are still to be waited after the clock moves again; 0.05 s more covers the
    // frame in which the timer fires.
    rig.runtime().RunFor(2.05);
    EXPECT_EQ(rig.ads->LoadsOf(AdFormat::Rewarded), loads + 1);
}

TEST(MediationAdManagerTest, InterstitialsAreShownNoMoreOftenThanTheInterval) {
    ServicesRig rig;
    const std::string unit = rig.settings.adInterUnitId;
    rig.ads->Loaded(AdFormat::Interstitial, unit);
    int closes = 0;
    VarloBridge& bridge = *VarloBridge::instance;
    // Inside the first 45 s of game clock: none, the action runs at once.
    bridge.ShowInterstitial([&] { ++closes; });
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rig.ads->shows.empty());
    // 46 s takes the clock past the default interval of 45 s, counted from the launch while no
    // interstitial has been shown yet.
    rig.Run(46.0);
    bridge.ShowInterstitial([&] { ++closes; });
    ASSERT_EQ(rig.ads->shows.size(), 1u);
    EXPECT_EQ(closes, 1) << "the action waits for the ad to close";
    // The SDK reports the close twice. The action belongs to one show and is used up by the first
    // report, so `closes` goes from 1 to 2 and not to 3.
    rig.ads->Hidden(AdFormat::Interstitial, unit);
    rig.ads->Hidden(AdFormat::Interstitial, unit);
    EXPECT_EQ(closes, 2) << "once";
    // 30 s later: too soon, even with an ad loaded.
    rig.ads->Loaded(AdFormat::Interstitial, unit);
    rig.Run(30.0);
    // A refused request runs its action at once, and it does not start the interval again: the
    // next one, 16.5 s later, is shown because 46.5 s have passed since the last ad that was
    // really shown.
    bridge.ShowInterstitial([&] { ++closes; });
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(rig.ads->shows.size(), 1u);
    // 46 s after the shown one: shown.
    rig.Run(16.5);
    bridge.ShowInterstitial([&] { ++closes; });
    EXPECT_EQ(rig.ads->shows.size(), 2u);
    // Four requests were made and two ads shown; the event is logged for the shown ones alone.
    int watched = 0;
    for (const std::string& name : rig.Events()) watched += name == "watch_inter_ads" ? 1 : 0;
    EXPECT_EQ(watched, 2);
}

TEST(MediationAdManagerTest, AnInterstitialRequestWithNoneLoadedRunsItsActionAndStartsALoad) {
    ServicesRig rig;
    // Past the interval, so the missing ad is the only thing that can stop this request. The
    // action does not wait for the load it starts.
    rig.Run(46.0);
    int loads = rig.ads->LoadsOf(AdFormat::Interstitial);
    int closes = 0;
    VarloBridge::instance->ShowInterstitial([&] { ++closes; });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rig.ads->LoadsOf(AdFormat::Interstitial), loads + 1);
}

TEST(MediationAdManagerTest, ARemoteIntervalOf60SecondsHoldsInterstitials60SecondsApart) {
    ServicesRig rig;
    VarloBridge::SetTimeShowAds(60.0f);
    rig.ads->Loaded(AdFormat::Interstitial, rig.settings.adInterUnitId);
    // 55 s lies between the default of 45 and the remote 60, so a show here would mean that the
    // new interval was ignored. Six seconds more make 61. The null action stands for a caller with
    // nothing to do afterwards.
    rig.Run(55.0);
    VarloBridge::instance->ShowInterstitial(nullptr);
    EXPECT_TRUE(rig.ads->shows.empty());
    rig.Run(6.0);
    VarloBridge::instance->ShowInterstitial(nullptr);
    EXPECT_EQ(rig.ads->shows.size(), 1u);
}

// The reward and the close are separate reports, and their order decides the outcome. A close with
// no reward before it counts as a failure, a reward is paid once per show, and one that comes
// after the close is still paid, so in the last row both callbacks run.
TEST(MediationAdManagerTest, RewardedOutcomes) {
    struct Case {
        const char* name;
        std::vector<const char*> script;  // what the SDK does after the show
        int earned;
        int failed;
    };
    const Case cases[] = {
        {"closed early", {"hidden"}, 0, 1},
        {"watched to the end", {"reward", "hidden"}, 1, 0},
        {"a reward arriving twice", {"reward", "reward", "hidden"}, 1, 0},
        {"a reward arriving after the close", {"hidden", "reward"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesRig rig;
        const std::string unit = rig.settings.adRewardUnitId;
        rig.ads->Loaded(AdFormat::Rewarded, unit);
        int earned = 0, failed = 0;
        VarloBridge::instance->ShowRewarded([&] { ++earned; }, [&] { ++failed; });
        // The ad has to be on screen before the script is played, since the steps stand for what
        // the SDK reports about this show.
        ASSERT_EQ(rig.ads->shows, std::vector<AdFormat>{AdFormat::Rewarded});
        for (const char* step : c.script) {
            if (std::string(step) == "reward")
                rig.ads->Reward(unit);
            else
                rig.ads->Hidden(AdFormat::Rewarded, unit);
        }
        EXPECT_EQ(earned, c.earned);
        EXPECT_EQ(failed, c.failed);
    }
}

// Unlike an interstitial, a rewarded request with no ad calls neither callback, so a caller must
// not count on an answer. The request is not kept either: the load that follows shows nothing
// until ShowRewarded is called again, and the one answer at the end comes from that second call.
TEST(MediationAdManagerTest, RewardedWithNothingLoadedGivesNoAnswerAndStartsALoad) {
    ServicesRig rig;
    const std::string unit = rig.settings.adRewardUnitId;
    int loads = rig.ads->LoadsOf(AdFormat::Rewarded);
    int answers = 0;
    VarloBridge::instance->ShowRewarded([&] { ++answers; }, [&] { ++answers; });
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(rig.ads->shows.empty());
    EXPECT_EQ(rig.ads->LoadsOf(AdFormat::Rewarded), loads + 1);
    rig.ads->Loaded(AdFormat::Rewarded, unit);
    VarloBridge::instance->ShowRewarded([&] { ++answers; }, nullptr);
    EXPECT_EQ(rig.ads->shows.size(), 1u);
    rig.ads->Reward(unit);
    EXPECT_EQ(answers, 1);
}

TEST(MediationAdManagerTest, TheAppOpenAdComesAfterALongStayAwayButNotOnTheInstallationsFirstRequest) {
    ServicesRig rig;
    const std::string unit = rig.settings.AppOpenAdUnitId;
    eng::WallClock& clock = rig.runtime().GetWallClock();
    clock.Set(*eng::LocalTime::FromText("2027-03-01 12:00:00"));
    // An ad is ready before the first request, so it is the first-request rule and not an empty
    // slot that keeps it from showing.
    rig.ads->Loaded(AdFormat::AppOpen, unit);
    // The first request of a new installation shows nothing and remembers it was made.
    rig.manager->ShowAOA();
    EXPECT_TRUE(rig.ads->shows.empty());
    EXPECT_EQ(eng::Prefs::GetInt("ShowAOA", 0), 1);
    struct Spell {
        const char* name;
        double away;
        // 100 stands for no such ad at all and takes the other branch below; only a smaller value
        // opens an interstitial.
        double sinceLongAd;  // seconds between an interstitial or rewarded ad opening and the pause
        bool shown;
    };
    const Spell spells[] = {
        {"a short stay away", 20.0, 100.0, false},
        {"31 s from a plain pause", 31.0, 100.0, true},
        {"31 s after an interstitial opened half a second before", 31.0, 0.5, false},
    };
    for (const Spell& spell : spells) {
        SCOPED_TRACE(spell.name);
        size_t shows = rig.ads->shows.size();
        // Loaded anew for each spell, so that a missing ad is never the reason why nothing is
        // shown.
        rig.ads->Loaded(AdFormat::AppOpen, unit);
        if (spell.sinceLongAd < 100.0) {
            rig.ads->Loaded(AdFormat::Interstitial, rig.settings.adInterUnitId);
            // The interval between interstitials has to pass first, or ShowInterstitial would only
            // run its action and no ad would have opened before the pause.
            rig.Run(46.0);
            VarloBridge::instance->ShowInterstitial(nullptr);
            rig.ads->Hidden(AdFormat::Interstitial, rig.settings.adInterUnitId);
            // Counted again, since the interstitial just shown is in the same list and would
            // otherwise pass for the app-open ad.
            shows = rig.ads->shows.size();
        } else {
            clock.Advance(100.0);
        }
        // The plain spells move on by 99 s and the last one by 0.5 s. The stay itself is made by
        // moving the wall clock between pause and resume, with no frame run, so it cannot be
        // measured on the game clock.
        clock.Advance(std::min(spell.sinceLongAd, 99.0));
        rig.runtime().ApplicationPause(true);
        clock.Advance(spell.away);
        rig.runtime().ApplicationPause(false);
        EXPECT_EQ(rig.ads->shows.size(), shows + (spell.shown ? 1 : 0));
    }
}

TEST(MediationAdManagerTest, EveryPaidImpressionGoesToAnalyticsAndAttributionFromAnotherThread) {
    ServicesRig rig;
    std::thread::id reported;
    eng::AdMediation& sdk = rig.runtime().GetServices().Ads();
    // The handler of one format is used for all five units. The ad type expected for each must
    // therefore come from the unit's id and not from the format the handler was registered for; an
    // id that matches none of the four gives 0.
    auto handler = sdk.Events(AdFormat::Interstitial).revenuePaid;
    ASSERT_TRUE(handler);
    const ServiceSettings& s = rig.settings;
    struct Impression {
        std::string unit;
        int adType;
    };
    const Impression impressions[] = {{s.BannerAdUnitId, 5},
                                      {s.adInterUnitId, 3},
                                      {s.adRewardUnitId, 1},
                                      {s.AppOpenAdUnitId, 2},
                                      {"0000000000000000", 0}};
    for (const Impression& impression : impressions) {
        eng::AdImpression info{impression.unit, "INTER", "HouseAds", 0.0125};
        // Run on a worker thread, as the test's name says, with a frame after each one. The files
        // are then compared by position, so the impressions must be written in the order of the
        // array.
        rig.runtime().GetServices().Dispatcher().RunAsync(
            [handler, info, &reported] {
                reported = std::this_thread::get_id();
                handler(info.adUnitIdentifier, info);
            },
            nullptr);
        rig.runtime().RunFrames(1);
    }
    EXPECT_NE(reported, std::this_thread::get_id());
    std::vector<nlohmann::ordered_json> events = JsonLines(rig.data.File("analytics.jsonl"));
    std::vector<nlohmann::ordered_json> paid;
    for (const nlohmann::ordered_json& event : events)
        if (event["name"] == "ad_impression") paid.push_back(event);
    ASSERT_EQ(paid.size(), 5u);
    // The second impression, the interstitial one. The ordered JSON type keeps the keys as they
    // were written, which lets the test check their order as well as their names.
    const nlohmann::ordered_json& p = paid[1]["parameters"];
    std::vector<std::string> keys;
    for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                              "value", "currency"}));
    EXPECT_EQ(p["ad_platform"], s.adPlatform);
    EXPECT_EQ(p["ad_source"], "HouseAds");
    EXPECT_EQ(p["ad_unit_name"], s.adInterUnitId);
    EXPECT_EQ(p["ad_format"], "INTER");
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0125);
    EXPECT_EQ(p["currency"], "USD");

    std::vector<nlohmann::ordered_json> attributed = JsonLines(rig.data.File("attribution.jsonl"));
    ASSERT_EQ(attributed.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(impressions[i].unit);
        EXPECT_EQ(attributed[i]["parameters"]["ad_type"], impressions[i].adType);
        // The revenue of a single impression becomes the amount per thousand: 0.0125 * 1000 =
        // 12.5.
        EXPECT_DOUBLE_EQ(attributed[i]["parameters"]["ecpm"].get<double>(), 12.5);
        EXPECT_EQ(attributed[i]["parameters"]["ad_platform"], s.attributionAdPlatform);
    }
    std::string text;
    // The raw text is searched, not the parsed fields, so the key would be found under any name or
    // in any line.
    eng::ReadWholeFile(rig.data.File("attribution.jsonl"), text);
    EXPECT_EQ(text.find(s.attributionAppKey), std::string::npos) << "the app key is a secret";
}

TEST(MediationAdManagerTest, ABannerThatFailsIsCreatedAnewAfterTheBackOffWithTwoLogLines) {
    ServicesRig rig;
    rig.Run(0.55);
    ASSERT_EQ(rig.ads->bannersCreated, 1);
    eng::Logger::ClearCapture();
    rig.ads->LoadFailed(AdFormat::Banner, rig.settings.BannerAdUnitId);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Banner failed to load with error code: No fill"));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Load Banner Fail:" + rig.settings.BannerAdUnitId));
    // 1.9 s and then 0.2 s more lie on either side of the first back-off of 2 s. The retry creates
    // the banner again and does not merely ask for another load.
    rig.Run(1.9);
    EXPECT_EQ(rig.ads->bannersCreated, 1);
    rig.Run(0.2);
    EXPECT_EQ(rig.ads->bannersCreated, 2);
}

TEST(MediationAdManagerTest, NothingIsRequestedBeforeTheSdkIsUp) {
    ServicesRig rig(false);
    EXPECT_TRUE(rig.ads->loads.empty());
    int closes = 0;
    // Past the interval, so the SDK not being up is what stops the ad here. The action still runs,
    // and the caller is not left waiting for a start that may never come.
    rig.Run(46.0);
    VarloBridge::instance->ShowInterstitial([&] { ++closes; });
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rig.ads->shows.empty());
}

}  // namespace
