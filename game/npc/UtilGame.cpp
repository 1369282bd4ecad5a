/*
 * Independent static helpers over two constant tables. Names are either picked from the nickname
 * table with the engine's generator or built syllable by syllable with a local one. Money texts
 * search the suffix table for the largest threshold that fits, and the other helpers answer yes or
 * no about a chance, a layer bit or a touch.
 */
#include "game/npc/UtilGame.h"

#include "engine/core/Rng.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

// Some names occur twice, such as Mimi and Zuzu, and so come up more often. RandomName draws with
// a literal 100, which must change along with the array's size.
const std::array<const char*, 100> UtilGame::NAMES = {
    "Mochi",    "Pudding",  "Bibi",     "Koko",   "Milo",       "Lulu",    "Tutu",      "Bubu",     "Mimi",
    "Tama",     "Nini",     "Lili",     "Zuzu",   "Momo",       "Pip",     "Neko",      "Chibi",    "Yoyo",
    "Nunu",     "Lala",     "Fufu",     "Tiki",   "Toto",       "Kiki",    "Bibi-chan", "Ruru",     "Riri",
    "Popo",     "Cici",     "Yuyu",     "Tapi",   "MochiMochi", "Kuma",    "Poko",      "Zuzu",     "Lilo",
    "Bunbun",   "MeiMei",   "Riko",     "Azu",    "Coco",       "Mira",    "Tapioca",   "Pico",     "Kapi",
    "TamaTama", "Yumi",     "Mimiya",   "Chacha", "Rara",       "Koro",    "Fafa",      "Mimi",     "LalaPop",
    "Boba",     "Bing",     "Snug",     "Gumi",   "LuluBear",   "Tini",    "Lolo",      "Jiji",     "Nono",
    "NunuBear", "Mini",     "Muffin",   "Tippy",  "Dodo",       "Didi",    "Tofu",      "RikoChan", "Kuni",
    "Umi",      "Choco",    "NekoChan", "Luma",   "Susu",       "YumiPop", "Poyo",      "Yume",     "Pichi",
    "Kichi",    "MiraMira", "Churu",    "Doki",   "Kira",       "Puni",    "ZuzuPop",   "Tonton",   "Poki",
    "Pyon",     "Nabi",     "Kabu",     "Shima",  "Lapi",       "Flick",   "Yuka",      "PokiPoki", "Miu",
    "Riki"};

// The map's ascending key order is what lets a reverse walk meet the largest threshold first.
const std::map<int64_t, std::string> UtilGame::abbrevations = {
    {1, ""}, {1000, "K"}, {1000000, "M"}, {1000000000, "B"}};

std::string UtilGame::GenerateName(int len) {
    // The counts passed to pick, 22 here and 7 for the vowels, must match these tables. The letter
    // l is listed twice, which doubles its chance.
    static const char* consonants[] = {"b", "c", "d", "f", "g", "h",  "j",  "k", "l", "m", "l",
                                       "n", "p", "q", "r", "s", "sh", "zh", "t", "v", "w", "x"};
    static const char* vowels[] = {"a", "e", "i", "o", "u", "ae", "y"};
    std::mt19937 rng(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    auto pick = [&rng](int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); };
    std::string name = consonants[pick(22)];
    // Both letters of sh and zh are raised, so a name can begin with SHa. The cast to unsigned
    // char is needed because toupper is undefined for negative values other than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    name += vowels[pick(7)];
    // The first pair counts as two letters, so a len of 5 or 6 adds two more pairs and 2 or less
    // adds none. Two-letter entries such as sh or ae make the name longer than len.
    for (int i = 2; i < len; i += 2) {
        name += consonants[pick(22)];
        name += vowels[pick(7)];
    }
    return name;
}

// With draws of 0 to 99, a valueCheck of 30 passes for 0 to 29; 0 or less never passes, 100 or
// more always does.
bool UtilGame::GetRandom(int valueCheck) { return eng::Random::Range(0, 100) < valueCheck; }

bool UtilGame::IsInLayerMask(const eng::SceneObject& obj, int32_t layerMask) {
    // Layer 5 gives the bit value 32. The shift is unsigned so that bit 31 is well defined, and
    // the layer must lie in 0 to 31, as a wider shift is undefined.
    uint32_t bit = 1u << static_cast<uint32_t>(obj.Layer());
    return static_cast<int32_t>(static_cast<uint32_t>(layerMask) & bit) > 0;
}

std::string UtilGame::ConvertMoneyToText(int64_t val) {
    if (val < 1) return "0";
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        // The threshold 1 fits whatever reaches this loop, since smaller values have returned, so
        // the loop always finds an entry.
        if (val < it->first) continue;
        // 1250 gives 1.25, which scales to the tie 12.5, rounds to 12 and ends as 1.2K.
        float quotient = static_cast<float>(val) / static_cast<float>(it->first);
        // One decimal, ties to even (nearbyint follows the default round-to-nearest-even mode).
        double rounded = std::nearbyint(static_cast<double>(quotient) * 10.0) / 10.0;
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", rounded);
        std::string number = text;
        // Cuts a trailing .0, so 2.0 becomes 2 before the suffix is added.
        if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0)
            number.resize(number.size() - 2);
        return number + it->second;
    }
    return "0";
}

bool UtilGame::CheckTouchUI() {
    // The first finger over the interface decides; with no touches the answer is false.
    for (const eng::Touch& touch : eng::Input::Touches())
        if (eng::EventSystem::Current().IsPointerOverUi(touch.position)) return true;
    return false;
}

std::string UtilGame::RandomName() { return NAMES[static_cast<size_t>(eng::Random::Range(0, 100))]; }
