#pragma once
// The enumerations shared across the game. Their numbers are stored in content and in the save file,
// and several rules compare them, so the values are fixed.
#include <cstdint>
#include <optional>
#include <string>

enum class TypeStateGame : int32_t { None = 0, Lobby = 1, Playing = 2, GameOver = 3, GameWin = 4, Pause = 5 };

enum class TypeLevel : int32_t { Normal = 0, Bonus = 1 };

// 0..2 are the trunk bones, 3..10 the limb bones.
enum class TypeBone : int32_t {
    Skull = 0,
    Ribs = 1,
    Pelvic = 2,
    Hand_Left_1 = 3,
    Hand_Left_2 = 4,
    Hand_Right_1 = 5,
    Hand_Right_2 = 6,
    Leg_Left_1 = 7,
    Leg_Left_2 = 8,
    Leg_Right_1 = 9,
    Leg_Right_2 = 10,
};
constexpr int kBoneCount = 11;

// The names of these reach analytics, so they are part of the game's data.
enum class TypeSkin : int32_t {
    Man = 0,
    CameraMan = 1,
    Statesman = 2,
    BoomboxGiant = 3,
    JesterGirl = 4,
    TVman = 5,
    WallCrawler = 6,
    Military = 7,
    SportGirl = 8,
    SantaClaus = 9,
    FrogMan = 10,
    WoodMan = 11,
    CoffeeMan = 12,
    AppleMan = 13,
    AvocadoMan = 14,
};
constexpr int kSkinCount = 15;

// Sound values start at 10.
enum class TypeSound : int32_t {
    SFX_Click = 10,
    SFX_Break_Bone_HandLeg = 11,
    SFX_Break_Bone_Other = 12,
    SFX_CheckPoint_Bonus_Level = 13,
    SFX_Construction = 14,
    SFX_Foot_Step = 15,
    SFX_LeadberBoard = 16,
    SFX_LuckySpin = 17,
    SFX_RewardLuckySpin = 18,
    SFX_Screaming_Man = 19,
    SFX_Screaming_Women = 20,
    SFX_VideoReward = 21,
    SFX_Win = 22,
    SFX_Win_2 = 23,
    SFX_Wind = 24,
    SfX_Bomb = 25,
};

enum class TypeEffect : int32_t {
    Eff_Break_Bone = 0,
    FX_Explosian_Dust = 1,
    FX_Explosian_Stone = 2,
    FX_Bounce = 3
};

enum class TypeBonus : int32_t { Multiple = 0, Divide = 1, Add = 2, Subtract = 3 };

enum class TypeSpinReward : int32_t { Coin = 0, Skin = 1 };

enum class TypeDailyReward : int32_t { Coin = 0, Skin = 1 };

// Enumerator names as text. A value with no enumerator reads as its signed decimal number.
std::string ToString(TypeStateGame value);
std::string ToString(TypeLevel value);
std::string ToString(TypeBone value);
std::string ToString(TypeSkin value);
std::string ToString(TypeSound value);
std::string ToString(TypeEffect value);
std::string ToString(TypeBonus value);
std::string ToString(TypeSpinReward value);
std::string ToString(TypeDailyReward value);

// The defined value named by `text`, if any.
template <class E> std::optional<E> EnumFromName(const std::string& text);
