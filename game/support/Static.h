#pragma once
// Start-up flags shared across scenes for the whole run.
class Static {
public:
    // Set when the app starts from nothing; the scene loader reads and clears it.
    inline static bool IsColdStartUp = false;
    inline static bool IsFirstLoad = true;
};
