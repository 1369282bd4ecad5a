/*
 * Turns the game's enumerators into text and back through one constant table per enumeration. Each
 * ToString overload hands its table to NameOf, which searches by value, and each EnumFromName
 * specialisation hands the same table to FindName, which searches by text. Because both directions
 * read the same rows, a name written by one is understood by the other. A new enumerator needs a
 * row here, or it prints as a number and cannot be found by name.
 */
#include "game/flow/GameTypes.h"

#include <array>
#include <utility>

namespace {

// Walks the rows and returns the first whose value matches, so row order does not affect the
// result, and gaps or a non-zero start in the numbering do no harm. N is deduced from the table,
// which lets one function serve tables of different lengths.
template <class E, size_t N>
std::string NameOf(E value, const std::array<std::pair<E, const char*>, N>& names) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    // Reached for a value with no row: a TypeSound of 3 lies below the first sound, 10, and gives
    // "3".
    return std::to_string(static_cast<int32_t>(value));
}

// The reverse search compares whole strings exactly, including case: "Pause" gives
// TypeStateGame::Pause, while "pause" gives nothing.
template <class E, size_t N>
std::optional<E> FindName(const std::string& text, const std::array<std::pair<E, const char*>, N>& names) {
    for (const auto& [v, name] : names)
        if (text == name) return v;
    // Number text is not parsed, so the "3" that NameOf gives for an unnamed value does not
    // convert back. The empty optional also keeps a failed search apart from an enumerator whose
    // value is 0.
    return std::nullopt;
}

using S = TypeStateGame;
// The array size must equal the number of rows. Too many rows fail to compile, but too few leave
// value-initialised rows at the end whose name is a null pointer, which FindName would then
// compare as text.
constexpr std::array<std::pair<S, const char*>, 6> kStates{{{S::None, "None"},
                                                            {S::Lobby, "Lobby"},
                                                            {S::Playing, "Playing"},
                                                            {S::GameOver, "GameOver"},
                                                            {S::GameWin, "GameWin"},
                                                            {S::Pause, "Pause"}}};

constexpr std::array<std::pair<TypeLevel, const char*>, 2> kLevels{
    {{TypeLevel::Normal, "Normal"}, {TypeLevel::Bonus, "Bonus"}}};

using B = TypeBone;
// The 11 rows match kBoneCount in the header; nothing ties the two numbers together, so a new bone
// means changing both.
constexpr std::array<std::pair<B, const char*>, 11> kBones{{{B::Skull, "Skull"},
                                                            {B::Ribs, "Ribs"},
                                                            {B::Pelvic, "Pelvic"},
                                                            {B::Hand_Left_1, "Hand_Left_1"},
                                                            {B::Hand_Left_2, "Hand_Left_2"},
                                                            {B::Hand_Right_1, "Hand_Right_1"},
                                                            {B::Hand_Right_2, "Hand_Right_2"},
                                                            {B::Leg_Left_1, "Leg_Left_1"},
                                                            {B::Leg_Left_2, "Leg_Left_2"},
                                                            {B::Leg_Right_1, "Leg_Right_1"},
                                                            {B::Leg_Right_2, "Leg_Right_2"}}};

using K = TypeSkin;
// There are 15 rows, as in kSkinCount. These names reach analytics, so changing a string changes
// the reported data even though the code still compiles.
constexpr std::array<std::pair<K, const char*>, 15> kSkins{{{K::Man, "Man"},
                                                            {K::CameraMan, "CameraMan"},
                                                            {K::Statesman, "Statesman"},
                                                            {K::BoomboxGiant, "BoomboxGiant"},
                                                            {K::JesterGirl, "JesterGirl"},
                                                            {K::TVman, "TVman"},
                                                            {K::WallCrawler, "WallCrawler"},
                                                            {K::Military, "Military"},
                                                            {K::SportGirl, "SportGirl"},
                                                            {K::SantaClaus, "SantaClaus"},
                                                            {K::FrogMan, "FrogMan"},
                                                            {K::WoodMan, "WoodMan"},
                                                            {K::CoffeeMan, "CoffeeMan"},
                                                            {K::AppleMan, "AppleMan"},
                                                            {K::AvocadoMan, "AvocadoMan"}}};

using O = TypeSound;
constexpr std::array<std::pair<O, const char*>, 16> kSounds{
    {{O::SFX_Click, "SFX_Click"},
     {O::SFX_Break_Bone_HandLeg, "SFX_Break_Bone_HandLeg"},
     {O::SFX_Break_Bone_Other, "SFX_Break_Bone_Other"},
     {O::SFX_CheckPoint_Bonus_Level, "SFX_CheckPoint_Bonus_Level"},
     {O::SFX_Construction, "SFX_Construction"},
     {O::SFX_Foot_Step, "SFX_Foot_Step"},
     {O::SFX_LeadberBoard, "SFX_LeadberBoard"},
     {O::SFX_LuckySpin, "SFX_LuckySpin"},
     {O::SFX_RewardLuckySpin, "SFX_RewardLuckySpin"},
     {O::SFX_Screaming_Man, "SFX_Screaming_Man"},
     {O::SFX_Screaming_Women, "SFX_Screaming_Women"},
     {O::SFX_VideoReward, "SFX_VideoReward"},
     {O::SFX_Win, "SFX_Win"},
     {O::SFX_Win_2, "SFX_Win_2"},
     {O::SFX_Wind, "SFX_Wind"},
     {O::SfX_Bomb, "SfX_Bomb"}}};

using F = TypeEffect;
constexpr std::array<std::pair<F, const char*>, 4> kEffects{{{F::Eff_Break_Bone, "Eff_Break_Bone"},
                                                             {F::FX_Explosian_Dust, "FX_Explosian_Dust"},
                                                             {F::FX_Explosian_Stone, "FX_Explosian_Stone"},
                                                             {F::FX_Bounce, "FX_Bounce"}}};

constexpr std::array<std::pair<TypeBonus, const char*>, 4> kBonuses{{{TypeBonus::Multiple, "Multiple"},
                                                                     {TypeBonus::Divide, "Divide"},
                                                                     {TypeBonus::Add, "Add"},
                                                                     {TypeBonus::Subtract, "Subtract"}}};

// Coin and Skin appear in this table and the next with equal numbers; the separate enumeration
// types stop one kind of reward being looked up in the other's table.
constexpr std::array<std::pair<TypeSpinReward, const char*>, 2> kSpinRewards{
    {{TypeSpinReward::Coin, "Coin"}, {TypeSpinReward::Skin, "Skin"}}};
constexpr std::array<std::pair<TypeDailyReward, const char*>, 2> kDailyRewards{
    {{TypeDailyReward::Coin, "Coin"}, {TypeDailyReward::Skin, "Skin"}}};

}  // namespace

// The argument's type picks the overload and with it the table, so a caller cannot pair a value
// with the wrong names.
std::string ToString(TypeStateGame value) { return NameOf(value, kStates); }
std::string ToString(TypeLevel value) { return NameOf(value, kLevels); }
std::string ToString(TypeBone value) { return NameOf(value, kBones); }
std::string ToString(TypeSkin value) { return NameOf(value, kSkins); }
std::string ToString(TypeSound value) { return NameOf(value, kSounds); }
std::string ToString(TypeEffect value) { return NameOf(value, kEffects); }
std::string ToString(TypeBonus value) { return NameOf(value, kBonuses); }
std::string ToString(TypeSpinReward value) { return NameOf(value, kSpinRewards); }
std::string ToString(TypeDailyReward value) { return NameOf(value, kDailyRewards); }

// The enumeration appears only in the return type, so callers must name it as the template
// argument. The header declares the template without a body, so an enumeration with no
// specialisation here compiles at the call but fails to link.
template <> std::optional<TypeStateGame> EnumFromName(const std::string& text) {
    return FindName(text, kStates);
}
template <> std::optional<TypeLevel> EnumFromName(const std::string& text) { return FindName(text, kLevels); }
template <> std::optional<TypeBone> EnumFromName(const std::string& text) { return FindName(text, kBones); }
template <> std::optional<TypeSkin> EnumFromName(const std::string& text) { return FindName(text, kSkins); }
template <> std::optional<TypeSound> EnumFromName(const std::string& text) { return FindName(text, kSounds); }
template <> std::optional<TypeEffect> EnumFromName(const std::string& text) {
    return FindName(text, kEffects);
}
template <> std::optional<TypeBonus> EnumFromName(const std::string& text) {
    return FindName(text, kBonuses);
}
template <> std::optional<TypeSpinReward> EnumFromName(const std::string& text) {
    return FindName(text, kSpinRewards);
}
template <> std::optional<TypeDailyReward> EnumFromName(const std::string& text) {
    return FindName(text, kDailyRewards);
}
