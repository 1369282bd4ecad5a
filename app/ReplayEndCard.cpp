/*
 * Counts the bones and coins in a replay's break events and lays them out as a card, left inactive
 * for the caller to activate. The totals are taken once, while building, so a card belongs to one
 * replay.
 */
#include "app/ReplayEndCard.h"

#include "app/ScreenKit.h"
#include "engine/core/Scene.h"
#include "engine/replay/Replay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <set>
#include <string>

using namespace ScreenKit;

eng::SceneObject& ReplayEndCard::Build(eng::Scene& scene, const eng::Replay& replay) {
    // A set, so a bone that breaks twice counts once, though both events pay: breaks worth 5 and 7
    // add up to $12.
    std::set<std::string> bones;
    int coins = 0;
    for (const eng::ReplayEvent& e : replay.events)
        if (e.kind == "break") {
            bones.insert(e.name);
            coins += e.value;
        }
    eng::SceneObject* root = scene.CreateObject("ReplayEndCard");
    root->AddComponent<eng::Canvas>()->sortingOrder = 200;
    FullScreenImage(*root, "Shade", kShade);
    eng::Image* card = Card(*root, "Card", {820, 620}, {0, 80});
    Ribbon(card->Owner(), "Ribbon", "BONEFALL", 640, {0, 300}, kOrange);
    const size_t n = bones.size();
    Ink(card->Owner(), "Bones", std::to_string(n) + (n == 1 ? " BONE" : " BONES"), 120, {760, 150}, {0, 90});
    Ink(card->Owner(), "Broken", "BROKEN", 64, {760, 90}, {0, -10});
    eng::Text* paid = Label(card->Owner(), "Coins", "+$" + std::to_string(coins), 110, {760, 140}, {0, -150});
    paid->color = kGold;
    root->SetActive(false);
    return *root;
}
