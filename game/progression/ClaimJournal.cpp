#include "game/progression/ClaimJournal.h"

#include "engine/core/Logger.h"
#include "engine/core/Prefs.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/progression/DataManager.h"
#include "game/progression/FileManager.h"
#include "game/progression/SaveRecovery.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The open claims, oldest first; none when there is no journal.
json ReadEntries() {
    if (!FileManager::IsExists(ClaimJournal::kFileName)) return json::array();
    std::string text;
    json doc;
    if (FileManager::LoadFromFile(ClaimJournal::kFileName, text)) doc = json::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("claims") && doc["claims"].is_array()) return doc["claims"];
    const std::string aside = SaveRecovery::KeepAside(ClaimJournal::kFileName);
    eng::Logger::Error(std::string("The claims journal ") + FileManager::FullPath(ClaimJournal::kFileName) +
                       " is unreadable; " +
                       (aside.empty() ? "it could not be kept aside" : "kept it as " + aside));
    return json::array();
}

void WriteEntries(const json& entries) {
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
        if (it->is_number_integer())
            eng::Prefs::SetInt(it.key(), it->get<int>());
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
    const bool coinsChange = record.Gem != entry.value("balance", record.Gem);
    record.Gem = entry.value("balance", record.Gem);
    std::vector<bool>& flags = record.SkinDatas;
    const json skins = entry.value("skins", json::array());
    for (const json& skin : skins) {
        if (!skin.is_number_integer() || skin.get<int>() < 0 || skin.get<int>() >= 1'000'000) continue;
        const auto index = static_cast<size_t>(skin.get<int>());
        if (index >= flags.size()) flags.resize(index + 1, false);
        flags[index] = true;
    }
    const int wear = entry.value("wear", -1);
    if (wear >= 0) record.IDSkinSelected = wear;
    data->Save();
    if (coinsChange) EventManager::ChangeCoin();
    if (!skins.empty() || wear >= 0) EventManager::ChangeSkin();
}

// Steps 3 to 5 for the entry at `at`.
int64_t Settle(json& entries, json& entry) {
    if (!entry.contains("balance") || !entry["balance"].is_number_integer()) {
        entry["balance"] = GameMaster::RewardTotal(Balance(), entry.value("coins", int64_t{0}));
        WriteEntries(entries);
        ClaimJournal::OnStepWritten.Invoke(3);
    }
    StorePrize(entry);
    ClaimJournal::OnStepWritten.Invoke(4);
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
    WriteEntries(entries);
    OnStepWritten.Invoke(1);
    StoreLimits(entry);
    OnStepWritten.Invoke(2);
    return id;
}

int64_t ClaimJournal::Pay(int id) {
    json entries = ReadEntries();
    json* entry = Find(entries, id);
    if (!entry) return Balance();
    return Settle(entries, *entry);
}

void ClaimJournal::Recover() {
    json entries = ReadEntries();
    while (!entries.empty()) {
        json entry = entries.front();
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
