/*
 * Translates a broken bone into one of five indicators and switches that object on; nothing here
 * switches one off again. All hand bones share one indicator and all leg bones another, so a
 * second break in such a group changes nothing on screen.
 */
#include "game/ui/UIBoneStatus.h"

#include "engine/core/SceneObject.h"

eng::SceneObject* UIBoneStatus::IndicatorOf(TypeBone typeBone) const {
    switch (typeBone) {
    case TypeBone::Skull: return _skullBreak.Get();
    // The indicator names do not follow the bones: the ribs light the "hip" one.
    case TypeBone::Ribs: return _hipBreak.Get();
    case TypeBone::Pelvic: return _pevisBreak.Get();
    case TypeBone::Hand_Left_1:
    case TypeBone::Hand_Left_2:
    case TypeBone::Hand_Right_1:
    case TypeBone::Hand_Right_2: return _handBreak.Get();
    case TypeBone::Leg_Left_1:
    case TypeBone::Leg_Left_2:
    case TypeBone::Leg_Right_1:
    case TypeBone::Leg_Right_2: return _legBreak.Get();
    }
    // Reached only by a value that matches no case; BoneBreak takes the null as nothing to light.
    return nullptr;
}

void UIBoneStatus::BoneBreak(TypeBone typeBone) {
    if (eng::SceneObject* indicator = IndicatorOf(typeBone)) indicator->SetActive(true);
}
