#pragma once
// The round's data: which catalogue entry is played, the coins collected, how often each bone broke.
#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"
#include "game/levels/LevelInfo.h"
#include "game/player/TypeBoneIntDict.h"

#include <glm/vec3.hpp>
#include <string>

class DoorBonus;
class GameLevel;
class NpcScoreTracker;
class PlayerBone;
class PlayerBonusLevel;
class PlayerController;
class PlayerPreview;

class GamePlayController : public Singleton<GamePlayController> {
public:
    GamePlayController() { m_IsNeedDestroy = true; }

    // Authored: the falling player of normal levels and the runner of bonus levels.
    eng::Ref<::PlayerController> _playerController;
    eng::Ref<PlayerBonusLevel> _playerBonusLevel;
    // Authored: the skin preview character of the shop and the best-deal offer.
    eng::Ref<::PlayerPreview> _playerPreview;

    // Subscribes to the game-ready event.
    void OnEnable() override;
    // Unsubscribes from it.
    void OnDisable() override;
    // The distance meter, while a normal round runs.
    void OnUpdate() override;

    void Init();
    void Active();
    void OnGameReady();
    void EndGame();
    // A bone of the player broke: count it, pay it, let the player start its break sequence, and
    // return the rating text shown for it ("GREAT! +20").
    std::string BreakBone(PlayerBone& playerBone, const glm::vec3& point, const glm::vec3& normal,
                          const glm::vec3& vel);
    // The same for a bone reported without its bone object (the test and debug tools): counted, paid
    // and shown, with no break sequence.
    std::string BreakBone(TypeBone typeBone, const glm::vec3& point, const glm::vec3& normal,
                          const glm::vec3& vel);
    void CollectBonus(DoorBonus& doorBonus);
    int32_t GetGameScore() const;

    bool IsGameReady() const { return _isGameReady; }
    bool IsLevelBonus() const { return _isLevelBonus; }
    // A versus round: the level keeps its opponents' scores. Known once the game is ready.
    bool IsLevelPVP() const { return static_cast<bool>(_npcScoreTracker); }
    ::NpcScoreTracker* NpcScoreTracker() const { return _npcScoreTracker.Get(); }
    bool IsActive() const { return _isActive; }
    // The fall has reached its end (the player landed or hit the bottom); the result follows.
    bool IsEndGame() const { return _isEndGame; }
    const ::LevelInfo& LevelInfo() const { return _levelInfo; }
    ::GameLevel* GameLevel() const { return _gameLevel.Get(); }
    int32_t MoneyCollect() const { return _moneyCollect; }
    void SetMoneyCollect(int32_t money) { _moneyCollect = money; }
    const TypeBoneIntDict& BoneBreakDict() const { return _boneBreakDict; }
    ::PlayerController* PlayerController() const { return _playerController.Get(); }
    PlayerBonusLevel* GetPlayerBonusLevel() const { return _playerBonusLevel.Get(); }
    ::PlayerPreview* PlayerPreview() const { return _playerPreview.Get(); }

    // "GOOD!" for 10 coins, "COOL!" 15, "GREAT!" 20, "EXCELLENT!" 25, nothing otherwise.
    static std::string RatingWord(int32_t money);

private:
    int32_t CountBreak(TypeBone typeBone);
    std::string ShowBreak(TypeBone typeBone, int32_t money);
    void UpdateDistanceMeter();

    ::LevelInfo _levelInfo;
    eng::Ref<::GameLevel> _gameLevel;
    eng::Ref<::NpcScoreTracker> _npcScoreTracker;
    TypeBoneIntDict _boneBreakDict;
    int32_t _moneyCollect = 0;
    bool _isActive = false;
    bool _isEndGame = false;
    bool _isGameReady = false;
    bool _isLevelBonus = false;
};
