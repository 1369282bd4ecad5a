/*
 * Passes a buzz to the platform only if a DataManager exists with IsHapic on.
 */
#include "game/services/HapticManager.h"

#include "engine/core/Application.h"
#include "game/progression/DataManager.h"

void HapticManager::Vibrate(int milliseconds) {
    DataManager* data = DataManager::I();
    if (!data || !data->SaveData().IsHapic) return;
    eng::Application::Vibrate(milliseconds);
}
