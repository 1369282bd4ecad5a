#pragma once
// The round's data: which catalogue entry is played, the coins collected, how often each bone broke.
#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"
#include "game/levels/LevelInfo.h"
#include "game/player/TypeBoneIntDict.h"

#include <glm/vec3.hpp>
#include <string>

class GameLevel;

class GamePlayController : public Singleton<GamePlayController> {
public:
    GamePlayController() { m_IsNeedDestroy = true; }

    // Subscribes to the game-ready event.
    void OnEnable() override;
    // Unsubscribes from it.
    void OnDisable() override;

    void Init();
    void Active();
    void OnGameReady();
    void EndGame();
    // A bone broke: count it, pay it, and return the rating text shown for it ("GREAT! +20").
    std::string BreakBone(TypeBone typeBone, const glm::vec3& point, const glm::vec3& normal,
                          const glm::vec3& vel);
    int32_t GetGameScore() const;

    bool IsGameReady() const { return _isGameReady; }
    bool IsLevelBonus() const { return _isLevelBonus; }
    bool IsActive() const { return _isActive; }
    const ::LevelInfo& LevelInfo() const { return _levelInfo; }
    ::GameLevel* GameLevel() const { return _gameLevel.Get(); }
    int32_t MoneyCollect() const { return _moneyCollect; }
    void SetMoneyCollect(int32_t money) { _moneyCollect = money; }
    const TypeBoneIntDict& BoneBreakDict() const { return _boneBreakDict; }

    // "GOOD!" for 10 coins, "COOL!" 15, "GREAT!" 20, "EXCELLENT!" 25, nothing otherwise.
    static std::string RatingWord(int32_t money);

private:
    ::LevelInfo _levelInfo;
    eng::Ref<::GameLevel> _gameLevel;
    TypeBoneIntDict _boneBreakDict;
    int32_t _moneyCollect = 0;
    bool _isActive = false;
    bool _isEndGame = false;
    bool _isGameReady = false;
    bool _isLevelBonus = false;
};
