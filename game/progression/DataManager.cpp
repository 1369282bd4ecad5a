#include "game/progression/DataManager.h"

#include "engine/core/Logger.h"
#include "game/flow/GameMaster.h"
#include "game/progression/ClaimJournal.h"
#include "game/progression/SaveRecovery.h"

#include <string>

void DataManager::OnCreate() {
    Singleton::OnCreate();
    if (I() != this) return;
    Init();
}

SaveSystem& DataManager::GetSaveSystem() {
    if (!_saveSystem) _saveSystem = eng::Runtime::Require().Assets().GetOrCreate<SaveSystem>("SaveSystem");
    return *_saveSystem;
}

::SaveData& DataManager::SaveData() { return GetSaveSystem().saveData; }

void DataManager::Save() { GetSaveSystem().SaveDataToDisk(); }

void DataManager::DeleteData() { GetSaveSystem().DeleteFile(); }

void DataManager::Init() {
    SaveSystem& system = GetSaveSystem();
    if (system.IsExists()) {
        std::string problem;
        if (!system.LoadSaveDataFromDisk(&problem)) SaveRecovery::ReplaceBadMain(system, problem);
    } else {
        SaveRecovery::StartWithoutMain(system);
    }
    // The rest of the game reads the record as a fresh save builds it, whatever the file held.
    SaveRecovery::MakePlayable(system.saveData);
    // A claim the last run was killed in the middle of ends now, before any screen reads its limits.
    ClaimJournal::Recover();
    // A round won and closed on its result screen (a reload, a killed app) still pays its coins.
    ::SaveData& record = system.saveData;
    if (record.RoundCoins > 0) {
        eng::Logger::Info("Paying the " + std::to_string(record.RoundCoins) +
                          " coins of a round left on its result screen");
        record.Gem = GameMaster::RewardTotal(record.Gem, record.RoundCoins);
        record.RoundCoins = 0;
        system.SaveDataToDisk();
    }
}
