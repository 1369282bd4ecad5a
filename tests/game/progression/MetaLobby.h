#pragma once
// The real game booted headless and waiting on its home screen, with what the meta-game tests press
// and read: buttons by name, the coin balance, the save file and the preferences as written.
#include "fixtures/BootedGame.h"

#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/progression/DataManager.h"

#include <fstream>
#include <nlohmann/json.hpp>

struct MetaLobby {
    // `watchAds`: every rewarded video is watched to its end. `now`: the wall clock, if given. In a
    // folder of the test's own (`dataDir`) today's daily reward greets the start, as for a player.
    explicit MetaLobby(bool watchAds = false, const std::string& now = "", const std::string& dataDir = "")
        : game(
              dataDir, "none", nullptr,
              [&](AppOptions& options) {
                  options.watchAds = watchAds;
                  options.now = now;
              },
              !dataDir.empty()),
          folder(dataDir.empty() ? game.data.path : dataDir) {
        game.runtime().RunFor(7.0);
        // The daily reward greets a start with today's reward open: the tests open it themselves.
        if (Press("DailyClose")) game.runtime().RunFor(0.5);
    }

    bool Clickable(const std::string& name) {
        eng::Button* button = eng::UiQuery::FindButton(name);
        return button && eng::UiQuery::IsClickable(*button);
    }
    // Presses like a finger and lets the screen answer; false when the button is not there to press.
    bool Press(const std::string& name) {
        if (!Clickable(name)) return false;
        return game.Press(name);
    }
    std::string TextOf(const std::string& object) {
        eng::SceneObject* found = game.Find(object);
        eng::Text* text = found ? found->GetComponentInChildren<eng::Text>() : nullptr;
        return text ? text->text : "";
    }
    void SetMoney(int64_t money) { GameMaster::I()->SetMONEY(money); }
    int64_t Money() { return GameMaster::I()->MONEY(); }
    SaveData& Save() { return DataManager::I()->SaveData(); }
    nlohmann::json File(const std::string& name) {
        std::ifstream file(folder + "/" + name);
        return nlohmann::json::parse(file);
    }
    void Run(double seconds) { game.runtime().RunFor(seconds); }

    BootedGame game;
    std::string folder;  // the data folder
};
