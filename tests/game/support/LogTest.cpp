/*
 * Checks which log calls are written at each level, how their text is laid out, and how FormatText
 * fills placeholders. Log calls end up in the engine logger's capture, which the tests read back
 * by count, by content or as a full list. The log level, print level and capture are shared by the
 * whole program, so LogFixture sets them up and puts them back around the log tests.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "game/support/FormatText.h"
#include "game/support/Log.h"
#include "game/support/VoidEventChannelSO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Has no behaviour of its own; it supplies a component type name for the context line.
class Crate : public eng::Component {};

std::vector<std::string> CapturedTexts() {
    std::vector<std::string> texts;
    for (const eng::LogEntry& entry : eng::Logger::Captured()) texts.push_back(entry.message);
    return texts;
}

// Quiets and clears the capture, and restores the level afterwards.
class LogFixture {
public:
    LogFixture() {
        eng::Logger::SetPrintLevel(eng::LogType::Error);  // the lines checked here need not reach stderr
        eng::Logger::ClearCapture();
    }
    ~LogFixture() {
        // These are fixed values, not the ones found on entry, so a test that needs another level
        // has to set it after the fixture is built.
        Log::logLevel = Log::LogLevel::DEBUG;
        eng::Logger::SetPrintLevel(eng::LogType::Info);
        eng::Logger::ClearCapture();
    }
};

struct LevelCase {
    const char* name;
    Log::LogLevel level;
    int infos, warnings, errors;  // lines expected from one call of each kind with a failing condition
};

// As a base class, LogFixture is built before the test body and destroyed after it, so each case
// begins with an empty capture.
class LogLevelTest : public ::testing::TestWithParam<LevelCase>, public LogFixture {};

TEST_P(LogLevelTest, OnlyFailedConditionsAtOrBelowTheLevelAreWritten) {
    const LevelCase& c = GetParam();
    Log::logLevel = c.level;

    // Info takes no condition, so the level alone decides whether it is written. The "holds" calls
    // must stay silent at each level.
    Log::Info("info");
    Log::Warning(true, "holds");
    Log::Warning(false, "broken");
    Log::Error(true, "holds");
    Log::Error(false, "broken");

    EXPECT_EQ(eng::Logger::Count(eng::LogType::Info), c.infos);
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Warning), c.warnings);
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), c.errors);
    EXPECT_FALSE(eng::Logger::Contains(eng::LogType::Warning, "holds"));
    EXPECT_FALSE(eng::Logger::Contains(eng::LogType::Error, "holds"));
}

// Each level keeps its own kind and the more severe ones: WARNING drops the info line, and ERROR
// drops the warning as well.
INSTANTIATE_TEST_SUITE_P(Levels, LogLevelTest,
                         ::testing::Values(LevelCase{"Debug", Log::LogLevel::DEBUG, 1, 1, 1},
                                           LevelCase{"Warning", Log::LogLevel::WARNING, 0, 1, 1},
                                           LevelCase{"Error", Log::LogLevel::ERROR, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogTest, LevelPredicatesFollowTheLevel) {
    // A plain TEST has no fixture, so this local object restores the level when the body ends.
    LogFixture restore;
    Log::logLevel = Log::LogLevel::WARNING;
    EXPECT_FALSE(Log::IsDebug());
    EXPECT_TRUE(Log::IsWarning());
    EXPECT_TRUE(Log::IsError());
    Log::logLevel = Log::LogLevel::ERROR;
    EXPECT_FALSE(Log::IsWarning());
    EXPECT_TRUE(Log::IsError());
}

class LogFormsTest : public ::testing::Test, public LogFixture {
protected:
    // Built after the LogFixture base and destroyed before it, so lines written while the scene is
    // torn down are cleared along with the rest.
    TestScene scene;
};

TEST_F(LogFormsTest, EveryFormWritesItsText) {
    Crate* crate = scene.Create("Crate_01")->AddComponent<Crate>();
    auto* reload = scene->Assets().Create<VoidEventChannelSO>("OnReloadGame");

    Log::Error(false, "plain");
    // A scene object given as context leaves the text as it is, whereas the component and asset
    // forms below add a full stop and a second line naming the source.
    Log::Error(false, "with context", &crate->Owner());
    Log::Error(false, "{0} of {1}", 2, "three");
    Log::Error(false, &crate->Owner(), "context {0}", 1.5f);
    Log::Error(false, crate, "No rigid body");
    Log::Error(false, crate, "Hit {0} times at {1} m/s", 3, 8.25);
    Log::Error(false, reload, "Nobody listens");
    Log::Error(false, reload, "Raised {0} times", 2);

    const std::string crateLine = "\nComponent [Crate], Object [Crate_01]";
    const std::string reloadLine = "\nDataAsset [VoidEventChannelSO], asset [OnReloadGame]";
    // The match is on the whole capture, so one extra line logged by creating the scene, the crate
    // or the channel would fail it too.
    EXPECT_THAT(CapturedTexts(),
                ElementsAre("plain", "with context", "2 of three", "context 1.5",
                            "No rigid body." + crateLine, "Hit 3 times at 8.25 m/s." + crateLine,
                            "Nobody listens." + reloadLine, "Raised 2 times." + reloadLine));
}

TEST_F(LogFormsTest, InfoAndWarningShareTheContextFormats) {
    Crate* crate = scene.Create("Crate_01")->AddComponent<Crate>();
    auto* reload = scene->Assets().Create<VoidEventChannelSO>("OnReloadGame");

    Log::Info(crate, "Ready");
    Log::Warning(false, reload, "Late by {0} frames", 2);

    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Ready.\nComponent [Crate], Object [Crate_01]"));
    EXPECT_TRUE(eng::Logger::Contains(
        eng::LogType::Warning, "Late by 2 frames.\nDataAsset [VoidEventChannelSO], asset [OnReloadGame]"));
}

TEST(FormatTextTest, PlaceholdersTakeTheirArgumentsAsText) {
    EXPECT_EQ(FormatText("{1} before {0}", "a", "b"), "b before a");
    EXPECT_EQ(FormatText("{0}{0}", 7), "77");
    // A float is written in its short form, 0.1 and not the longer digits it has as a double, and
    // a bool is written with a capital letter.
    EXPECT_EQ(FormatText("{0} {1} {2} {3}", -12, 0.1f, 2.5, true), "-12 0.1 2.5 True");
    EXPECT_EQ(FormatText("{0}", std::string("text")), "text");
    // Too large for 32 bits, so narrowing the argument would change the text.
    EXPECT_EQ(FormatText("{0}", 9000000000LL), "9000000000");
    // Doubled braces stand for literal ones, so the inner {0} is not replaced.
    EXPECT_EQ(FormatText("{{0}} is {0}", 1), "{0} is 1");
    EXPECT_EQ(FormatText("{0} {1} {x} {", 1), "1 {1} {x} {") << "unmatched placeholders stay as written";
}

}  // namespace
