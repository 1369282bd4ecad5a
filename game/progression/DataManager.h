#pragma once
// Owns the player's save: loads it (or builds a fresh one) when created, and saves on request.
// Everyone shares the one live record from SaveData(); nobody copies it.
#include "game/flow/Singleton.h"
#include "game/progression/SaveData.h"
#include "game/progression/SaveSystem.h"

class DataManager : public Singleton<DataManager> {
public:
    // Registers the single instance, then loads or creates the save.
    void OnCreate() override;

    ::SaveData& SaveData();
    void Save();
    // Deletes the main save file; the live record stays as it is.
    void DeleteData();
    void Init();

    // The save asset; without one the runtime's asset named "SaveSystem" is used.
    void SetSaveSystem(SaveSystem* saveSystem) { _saveSystem = saveSystem; }
    SaveSystem& GetSaveSystem();

private:
    SaveSystem* _saveSystem = nullptr;
};
