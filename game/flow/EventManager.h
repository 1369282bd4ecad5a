#pragma once
// The static hub of game-wide notifications. Listeners add their handler when enabled and remove it
// when disabled, keyed by themselves: EventManager::OnChangeCoin.Add(this, [this] { Refresh(); }).
#include "engine/core/Event.h"
#include "game/flow/GameTypes.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

class EventManager {
public:
    inline static eng::Event<> OnChangeCoin;
    inline static eng::Event<> OnGameReady;
    inline static eng::Event<> OnGameEnd;
    inline static eng::Event<> OnPlayGame;
    inline static eng::Event<> OnChangeSkin;
    inline static eng::Event<int32_t> OnChangeSkinPreview;
    inline static eng::Event<> OnPlayerJumped;
    // A bone of the player broke: which, the text shown for it ("GREAT! +20"), where, the coins.
    inline static eng::Event<TypeBone, const std::string&, const glm::vec3&, int32_t> OnBoneBroken;

    static void ChangeCoin() { OnChangeCoin.Invoke(); }
    static void GameReady() { OnGameReady.Invoke(); }
    static void PlayGame() { OnPlayGame.Invoke(); }
    static void ChangeSkin() { OnChangeSkin.Invoke(); }
    static void ChangeSkinPreview(int32_t id) { OnChangeSkinPreview.Invoke(id); }
    static void PlayerJumped() { OnPlayerJumped.Invoke(); }
};
