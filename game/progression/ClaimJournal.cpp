/*
 * Keeps claims in a journal file so that a reward cut short by the app's end can be finished later
 * without being paid twice. Open writes the entry (step 1) and its usage limits (2); Pay notes the
 * final balance in the entry (3), stores the prize in the save (4) and removes the entry (5).
 * Steps 2 and 4 write final values, not increments, so repeating them gives the same result.
 * Recover carries the entries still in the file through the remaining steps, oldest first.
 */
#include "game/progression/ClaimJournal.h"

#include "engine/core/Logger.h"
#include "engine/core/Prefs.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/progression/DataManager.h"
#include "game/progression/FileManager.h"
#include "game/progression/SaveRecovery.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// An entry as Open writes it: every field of the kind it has, the coins and skins not negative.
bool WellFormed(const json& entry) {
    // An absent field passes. The unsigned test is needed because a huge value wraps when read as
    // int64_t: 2^64 - 1 becomes -1, which the lower bound of "wear" would accept.
    auto whole = [&](const char* key, int64_t least) {
        return !entry.contains(key) ||
               (entry[key].is_number_integer() && entry[key].get<int64_t>() >= least &&
                (entry[key].is_number_unsigned() ? entry[key].get<uint64_t>() <= INT64_MAX : true));
    };
    if (!entry.is_object() || !entry.contains("id") || !whole("id", 0) || !whole("coins", 0) ||
        !whole("balance", 0) || !whole("wear", -1) || entry.value("wear", int64_t{-1}) > INT32_MAX ||
        entry.value("id", int64_t{0}) > INT32_MAX)
        return false;
    if (entry.contains("what") && !entry["what"].is_string()) return false;
    if (entry.contains("prefs") && !entry["prefs"].is_object()) return false;
    if (!entry.contains("skins")) return true;
    const json& skins = entry["skins"];
    // The upper bound limits how far StorePrize can grow the skin flags.
    return skins.is_array() && std::all_of(skins.begin(), skins.end(), [](const json& skin) {
               return skin.is_number_integer() && skin.get<int64_t>() >= 0 && skin.get<int64_t>() < 1'000'000;
           });
}

// The open claims, oldest first; none when there is no journal.
json ReadEntries() {
    if (!FileManager::IsExists(ClaimJournal::kFileName)) return json::array();
    std::string text;
    json doc;
    // Parsing without exceptions turns bad text into a discarded value, which is not an object and
    // so falls through to being kept aside. A single malformed entry sends the whole journal the
    // same way.
    if (FileManager::LoadFromFile(ClaimJournal::kFileName, text)) doc = json::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("claims") && doc["claims"].is_array() &&
        std::all_of(doc["claims"].begin(), doc["claims"].end(), WellFormed))
        return doc["claims"];
    const std::string aside = SaveRecovery::KeepAside(ClaimJournal::kFileName);
    eng::Logger::Error(std::string("The claims journal ") + FileManager::FullPath(ClaimJournal::kFileName) +
                       " is unreadable; " +
                       (aside.empty() ? "it could not be kept aside" : "kept it as " + aside));
    return json::array();
}

void WriteEntries(const json& entries) {
    // ReadEntries takes a missing file as no open claims.
    if (entries.empty())
        FileManager::DeleteFile(ClaimJournal::kFileName);
    else
        FileManager::WriteToFile(ClaimJournal::kFileName, json{{"claims", entries}}.dump());
}

json* Find(json& entries, int id) {
    for (json& entry : entries)
        if (entry.value("id", -1) == id) return &entry;
    return nullptr;
}

int64_t Balance() {
    DataManager* data = DataManager::I();
    return data ? data->SaveData().Gem : 0;
}

void StoreLimits(const json& entry) {
    const json prefs = entry.value("prefs", json::object());
    if (!prefs.is_object() || prefs.empty()) return;
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        // Numbers outside the range of int are skipped, not cut down to fit.
        if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX &&
            !(it->is_number_unsigned() && it->get<uint64_t>() > INT32_MAX))
            eng::Prefs::SetInt(it.key(), static_cast<int>(it->get<int64_t>()));
        else if (it->is_string())
            eng::Prefs::SetString(it.key(), it->get<std::string>());
    }
    eng::Prefs::Save();
}

// Writes the noted balance and the skins into the save; the same every time it runs.
void StorePrize(const json& entry) {
    DataManager* data = DataManager::I();
    if (!data) return;
    SaveData& record = data->SaveData();
    // A noted balance is never below the one it was noted on; kept so whatever the file says.
    const int64_t balance = std::max(record.Gem, entry.value("balance", record.Gem));
    const bool coinsChange = record.Gem != balance;
    record.Gem = balance;
    std::vector<bool>& flags = record.SkinDatas;
    const json skins = entry.value("skins", json::array());
    for (const json& skin : skins) {
        const auto index = static_cast<size_t>(skin.get<int64_t>());
        // The flags only ever grow here: skin 5 on a list of three makes it six long, with 3 and 4
        // false.
        if (index >= flags.size()) flags.resize(index + 1, false);
        flags[index] = true;
    }
    const int wear = static_cast<int>(entry.value("wear", int64_t{-1}));
    if (wear >= 0) record.IDSkinSelected = wear;
    // Saved before the events go out, so listeners react to a prize that has already been handed
    // to the save.
    data->Save();
    if (coinsChange) EventManager::ChangeCoin();
    if (!skins.empty() || wear >= 0) EventManager::ChangeSkin();
}

// Steps 3 to 5 for the entry at `at`.
int64_t Settle(json& entries, json& entry) {
    // The total is worked out once and written before anything is paid. If 150 is noted and the
    // app ends after step 4, the next run stores 150 again instead of adding the coins a second
    // time.
    if (!entry.contains("balance") || !entry["balance"].is_number_integer()) {
        entry["balance"] = GameMaster::RewardTotal(Balance(), entry.value("coins", int64_t{0}));
        WriteEntries(entries);
        ClaimJournal::OnStepWritten.Invoke(3);
    }
    StorePrize(entry);
    ClaimJournal::OnStepWritten.Invoke(4);
    // Copied out because entry refers into the array, and the erase below invalidates it.
    const int id = entry.value("id", -1);
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->value("id", -1) == id) {
            entries.erase(it);
            break;
        }
    WriteEntries(entries);
    return Balance();
}

}  // namespace

int ClaimJournal::Open(const Claim& claim) {
    json entries = ReadEntries();
    int id = 1;
    // One above the highest open id: 1 and 4 give 5, and an empty journal starts again at 1.
    for (const json& entry : entries) id = std::max(id, entry.value("id", 0) + 1);
    json prefs = json::object();
    for (const auto& [key, value] : claim.prefs) {
        if (const int* number = std::get_if<int>(&value))
            prefs[key] = *number;
        else
            prefs[key] = std::get<std::string>(value);
    }
    json entry = {{"id", id},
                  {"what", claim.what},
                  {"prefs", prefs},
                  {"coins", std::max<int64_t>(0, claim.coins)},
                  {"skins", claim.skins},
                  {"wear", claim.wear}};
    entries.push_back(entry);
    // Must come before the limits: a kill in between would otherwise use up the button with no
    // record of the reward owed.
    WriteEntries(entries);
    OnStepWritten.Invoke(1);
    StoreLimits(entry);
    OnStepWritten.Invoke(2);
    return id;
}

int64_t ClaimJournal::Pay(int id) {
    json entries = ReadEntries();
    json* entry = Find(entries, id);
    // An id no longer in the journal pays nothing, so a second Pay for a settled claim leaves the
    // balance alone.
    if (!entry) return Balance();
    return Settle(entries, *entry);
}

void ClaimJournal::Recover() {
    json entries = ReadEntries();
    while (!entries.empty()) {
        // A copy, because Settle erases the original and the log line still reads it.
        json entry = entries.front();
        // A noted balance means Pay had begun, and so that Open had already written the limits.
        const bool owed = !entry.contains("balance");
        // A kill between steps 1 and 2 left the limits unwritten; writing them again changes nothing.
        if (owed) StoreLimits(entry);
        const int64_t before = Balance();
        const int64_t after = Settle(entries, entries.front());
        eng::Logger::Warning("A " + entry.value("what", std::string("claim")) +
                             " cut short by the app's end was " + (owed ? "paid" : "finished") +
                             " at start-up: balance " + std::to_string(before) + " -> " +
                             std::to_string(after));
    }
}
