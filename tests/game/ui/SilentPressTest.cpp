// Which presses click: every button of the screens does, but those that answer with a sound or a
// change of their own (versus, the free spin, the doubled claim, putting the rate-us prompt away,
// a second reload).
#include "../progression/MetaLobby.h"

#include "app/SoundAssets.h"
#include "fixtures/TempDir.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/SoundManager.h"
#include "game/ui/PanelRateUs.h"
#include "game/ui/UIManager.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts the click sounds the game asks for.
struct Clicks {
    explicit Clicks(eng::Runtime& runtime) : channel(SoundAssets::Get(runtime.Assets()).sfxChannel) {
        SoundManager::I()->_mapper.TryGetValue(TypeSound::SFX_Click, click);
        channel->OnAudioCuePlayRequested.Add(this, [this](AudioCueSO* cue, const AudioConfigurationSO*, glm::vec3) {
            if (cue == click) ++count;
            return AudioCueKey::Invalid;
        });
    }
    ~Clicks() { channel->OnAudioCuePlayRequested.Remove(this); }
    AudioCueEventChannelSO* channel;
    AudioCueSO* click = nullptr;
    int count = 0;
};

TEST(SilentPressTest, OnlyThePressesThatAnswerOtherwiseGoWithoutAClick) {
    struct Case {
        const char* name;
        std::function<void(MetaLobby&)> before;  // brings the button up
        const char* press;
        int clicks;
    };
    auto open = [](const char* button, double wait) {
        return [button, wait](MetaLobby& lobby) {
            ASSERT_TRUE(lobby.Press(button)) << button;
            lobby.Run(wait);
        };
    };
    auto prompt = [](double wait) {
        return [wait](MetaLobby& lobby) {
            UIManager::I()->Show<PanelRateUs>();
            lobby.Run(wait);
        };
    };
    const Case cases[] = {
        {"the shop", nullptr, "Shop", 1},
        {"the settings", nullptr, "Settings", 1},
        {"versus", nullptr, "Versus", 0},
        {"the free spin", open("LuckySpin", 1.0), "FreeSpin", 0},
        {"a video spin", open("LuckySpin", 1.0), "AdSpin", 1},
        {"the plain claim", open("DailyReward", 0.6), "Claim", 1},
        {"the doubled claim", open("DailyReward", 0.6), "ClaimX2", 0},
        {"rate-us later", prompt(3.2), "RemindLater", 0},
        {"rate-us close", prompt(3.2), "RateClose", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;  // a folder of its own: today's reward is open
        MetaLobby lobby(true, "2027-01-05T10:00:00", folder.path);
        if (c.before) c.before(lobby);
        Clicks clicks(lobby.game.runtime());
        ASSERT_TRUE(lobby.Press(c.press)) << c.press;
        EXPECT_EQ(clicks.count, c.clicks);
    }
}

TEST(SilentPressTest, TheReloadClicksForItsFirstPressOnly) {
    MetaLobby lobby;
    ASSERT_TRUE(lobby.Press("Play"));
    lobby.Run(1.0);
    eng::Button* reload = eng::UiQuery::FindButton("Reload");
    ASSERT_NE(reload, nullptr);
    Clicks clicks(lobby.game.runtime());
    reload->onClick.Invoke();
    reload->onClick.Invoke();  // before the reload has replaced the round
    EXPECT_EQ(clicks.count, 1);
}

}  // namespace
