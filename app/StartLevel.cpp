/*
 * Writes `level` over the saved level index, and does nothing when there is no DataManager.
 */
#include "app/StartLevel.h"

#include "game/progression/DataManager.h"

void StartLevel::OnCreate() {
    if (DataManager* data = DataManager::I()) data->SaveData().Level = level;
}
