/*
 * Runs the coin effect in a real runtime and follows the coins from their launch to the saved
 * balance. CoinWorld loads a scene with the two managers the balance needs, then builds a screen
 * holding a counter, a hidden coin template and the effect. The tests advance game time in steps
 * and look at the flying coins, the counter text and GameMaster's money at each stage.
 */
#include "fixtures/TempDir.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/progression/DataManager.h"
#include "game/ui/CoinEffect.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A screen with a coin counter in its top-right corner and the coin effect aimed at it.
struct CoinWorld {
    CoinWorld() {
        eng::RuntimeOptions options;
        options.persistentDataPath = dir.path;
        runtime = std::make_unique<eng::Runtime>(options);
        runtime->Scenes().AddToBuild("Test", [](eng::Scene& scene) {
            scene.CreateObject("DataManager")->AddComponent<DataManager>();
            scene.CreateObject("GameMaster")->AddComponent<GameMaster>();
        });
        runtime->Scenes().Load(0, eng::LoadSceneMode::Single);
        runtime->RunFrames(2);
        // Subscribed after the start-up frames, so coin events raised while loading are not
        // counted.
        EventManager::OnChangeCoin.Add(this, [this] { ++coinChanges; });

        eng::SceneObject* screen = eng::SceneObject::Create("Screen");
        screen->AddComponent<eng::Canvas>();
        eng::SceneObject* counter = eng::SceneObject::Create("Counter", &screen->GetTransform());
        eng::RectTransform& at = eng::RectTransform::Of(*counter);
        at.SetAnchors({1, 1}, {1, 1});
        at.SetAnchoredPosition({-150, -90});
        counterText = counter->AddComponent<eng::Text>();
        template_ = eng::SceneObject::Create("Coin", &screen->GetTransform());
        template_->AddComponent<eng::Image>();
        // The template is also named "Coin", so it must be inactive for FlyingCoins() to leave it
        // out.
        template_->SetActive(false);
        effect = screen->AddComponent<CoinEffect>();
        effect->coinTemplate = template_;
        effect->endpoint = &counter->GetTransform();
        effect->coinTxt = counterText;
        runtime->RunFrames(1);
        screenParent = &screen->GetTransform();
    }
    // The event outlives this object and its action captures this, so it has to be removed here.
    ~CoinWorld() { EventManager::OnChangeCoin.Remove(this); }
    // Counts the screen's direct children, which relies on the effect putting its copies beside
    // the template under the template's name.
    int FlyingCoins() const {
        int count = 0;
        for (eng::Transform* child : screenParent->Children())
            if (child->Owner().Name() == "Coin" && child->Owner().ActiveSelf() &&
                !child->Owner().IsDestroyed())
                ++count;
        return count;
    }

    // Declared before runtime, so it is destroyed after it and the data folder's owner lasts as
    // long as the runtime.
    TempDir dir;
    std::unique_ptr<eng::Runtime> runtime;
    eng::SceneObject* template_;
    eng::Transform* screenParent;
    eng::Text* counterText;
    CoinEffect* effect;
    int coinChanges = 0;
};

TEST(CoinEffectTest, TenCoinsFlyToTheCounterThenTheBalanceRollsUpAndIsSetOnce) {
    CoinWorld world;
    int landed = 0;
    world.effect->Show(1200, [&] { ++landed; });
    world.runtime->RunFrames(1);
    EXPECT_EQ(world.FlyingCoins(), 10);
    EXPECT_FALSE(world.template_->ActiveSelf()) << "the template stays put";
    // By now the coins have landed but the roll-up is still going, which is the only window where
    // the counter has text while the balance is still 0.
    world.runtime->RunFor(0.75);
    EXPECT_EQ(landed, 10) << "once per coin";
    EXPECT_EQ(world.FlyingCoins(), 0);
    EXPECT_EQ(GameMaster::I()->MONEY(), 0) << "credited only when the roll-up ends";
    EXPECT_NE(world.counterText->text, "") << "rolling up";
    world.runtime->RunFor(0.4);
    EXPECT_EQ(world.counterText->text, "1200");
    EXPECT_EQ(GameMaster::I()->MONEY(), 1200);
    // The full 1200 arrives as one change, not as one per coin or per roll-up step.
    EXPECT_EQ(world.coinChanges, 1);
}

TEST(CoinEffectTest, CoinsLandOnTheCounter) {
    CoinWorld world;
    const glm::vec3 target = world.effect->endpoint->Position();
    std::vector<eng::Transform*> coins;
    std::vector<glm::vec3> landings;
    // coins is captured by reference because it is filled only after Effect() returns; the copies
    // exist at once, but none lands before frames run.
    world.effect->Effect(3, [&] {
        // Only the first landing: the coins that landed before a later one are gone by then.
        if (landings.empty())
            for (eng::Transform* coin : coins) landings.push_back(coin->Position());
    });
    for (eng::Transform* child : world.screenParent->Children())
        if (child->Owner().Name() == "Coin" && child->Owner().ActiveSelf()) coins.push_back(child);
    ASSERT_EQ(coins.size(), 3u);
    world.runtime->RunFor(1.0);
    ASSERT_FALSE(landings.empty());
    // The first coin to land reports itself at the counter, whichever it is.
    bool onCounter = false;
    // Compares x and y only, and one coin within a unit of the target is enough, since the other
    // two may still be in flight.
    for (size_t i = 0; i < coins.size() && i < landings.size(); ++i)
        onCounter |= glm::length(glm::vec2(landings[i] - target)) < 1.0f;
    EXPECT_TRUE(onCounter);
}

}  // namespace
