#pragma once
// The scene-object tags the game compares against. "Target", "OilTank" and "Dem" are compared as
// literals by the bone contact code and have no constant here.

struct Tag {
    static constexpr const char* Player = "Player";
    static constexpr const char* StartGround = "StartGround";
    static constexpr const char* EndGround = "EndGround";
    static constexpr const char* FinalPlane = "FinalPlane";
    static constexpr const char* FinishEnteredTrigger = "FinishEnteredTrigger";
    static constexpr const char* DoorBonus = "DoorBonus";
    static constexpr const char* WheelBonusItem = "WheelBonusItem";
    static constexpr const char* HideObject = "HideObject";
};
