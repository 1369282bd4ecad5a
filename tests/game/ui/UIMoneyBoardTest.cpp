/*
 * Checks that a money board shows the game master's balance as short text, scales its coin up and
 * back when the balance changes, and ignores changes while inactive. A BoardWorld fixture builds a
 * fresh world for each test. Tests push amounts through SetMONEY, then read the label at once, or
 * run time forward before reading the coin's scale.
 */
#include "fixtures/TempDir.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/progression/DataManager.h"
#include "game/ui/UIMoneyBoard.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The save and the game master in a fresh data folder, and a money board showing their balance.
struct BoardWorld {
    BoardWorld() {
        eng::RuntimeOptions options;
        options.persistentDataPath = dir.path;
        runtime = std::make_unique<eng::Runtime>(options);
        runtime->Scenes().AddToBuild("Test", [](eng::Scene& scene) {
            scene.CreateObject("DataManager")->AddComponent<DataManager>();
            scene.CreateObject("GameMaster")->AddComponent<GameMaster>();
        });
        runtime->Scenes().Load(0, eng::LoadSceneMode::Single);
        runtime->RunFrames(2);
        // Set before the board exists, so a label of 250 must come from the board reading the
        // balance when enabled, not from hearing a change.
        GameMaster::I()->SetMONEY(250);
        eng::SceneObject* object = eng::SceneObject::Create("MoneyBoard");
        coin = eng::SceneObject::Create("Coin", &object->GetTransform());
        label = eng::SceneObject::Create("Balance", &object->GetTransform())->AddComponent<eng::Text>();
        // Switched off while the board is added and wired, so that it first becomes active with
        // its label and coin already assigned.
        object->SetActive(false);
        board = object->AddComponent<UIMoneyBoard>();
        board->_tmp = label;
        board->_coinObject = &coin->GetTransform();
        object->SetActive(true);
    }
    float CoinScale() const { return coin->GetTransform().LocalScale().x; }

    // Declared before the runtime because members are destroyed in reverse order: the runtime goes
    // first, while its data folder object still exists.
    TempDir dir;
    std::unique_ptr<eng::Runtime> runtime;
    eng::SceneObject* coin;
    eng::Text* label;
    UIMoneyBoard* board;
};

TEST(UIMoneyBoardTest, ShowsTheBalanceAtOnceAndFollowsEveryChangeInShortForm) {
    BoardWorld world;
    EXPECT_EQ(world.label->text, "250");
    GameMaster::I()->SetMONEY(1500);
    EXPECT_EQ(world.label->text, "1.5K");
    GameMaster::I()->SetMONEY(2000000);
    EXPECT_EQ(world.label->text, "2M");
}

TEST(UIMoneyBoardTest, CoinBouncesOnAChangeAndComesBackToRest) {
    BoardWorld world;
    EXPECT_FLOAT_EQ(world.CoinScale(), 1.0f) << "showing the balance on enable does not bounce";
    GameMaster::I()->SetMONEY(300);
    world.runtime->RunFor(0.15);
    EXPECT_NEAR(world.CoinScale(), 1.15f, 0.02f);
    GameMaster::I()->SetMONEY(310);  // again mid-bounce
    // Half a second after the second change the scale must be exactly 1. A bounce that took the
    // scale it interrupted as its rest size would settle near 1.15 instead.
    world.runtime->RunFor(0.5);
    EXPECT_FLOAT_EQ(world.CoinScale(), 1.0f);
}

TEST(UIMoneyBoardTest, ADisabledBoardStopsFollowing) {
    BoardWorld world;
    world.board->Owner().SetActive(false);
    GameMaster::I()->SetMONEY(999);
    EXPECT_EQ(world.label->text, "250");
    world.board->Owner().SetActive(true);
    EXPECT_EQ(world.label->text, "999");
}

}  // namespace
