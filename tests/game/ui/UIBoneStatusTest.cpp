/*
 * Checks which indicator of the bone silhouette lights up for which broken bone. The fixture
 * creates five dark indicators, hands them to the component and reports the lit ones as one
 * string, so a comparison proves both that the right one is on and that the rest are off.
 */
#include "fixtures/TestScene.h"

#include "game/ui/UIBoneStatus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Silhouette {
    Silhouette() {
        status = scene.Create("BoneStatus")->AddComponent<UIBoneStatus>();
        status->_skullBreak = Indicator("Skull");
        status->_pevisBreak = Indicator("Pelvis");
        status->_handBreak = Indicator("Hand");
        status->_hipBreak = Indicator("Hip");
        status->_legBreak = Indicator("Leg");
    }
    eng::SceneObject* Indicator(const std::string& name) {
        eng::SceneObject* object = eng::SceneObject::Create(name, &status->GetTransform());
        object->SetActive(false);
        indicators[name] = object;
        return object;
    }
    // The names of the indicators that are lit, joined in name order.
    std::string Lit() const {
        // The map iterates in name order, so the string does not depend on the order of the
        // breaks: Skull then Leg still reads "Leg+Skull".
        std::string lit;
        for (const auto& [name, object] : indicators)
            if (object->ActiveSelf()) lit += (lit.empty() ? "" : "+") + name;
        return lit;
    }

    TestScene scene;
    UIBoneStatus* status = nullptr;
    std::map<std::string, eng::SceneObject*> indicators;
};

TEST(UIBoneStatusTest, EachBoneLightsItsGroupsIndicator) {
    const std::pair<TypeBone, const char*> cases[] = {
        {TypeBone::Skull, "Skull"},       {TypeBone::Ribs, "Hip"},         {TypeBone::Pelvic, "Pelvis"},
        {TypeBone::Hand_Left_1, "Hand"},  {TypeBone::Hand_Left_2, "Hand"}, {TypeBone::Hand_Right_1, "Hand"},
        {TypeBone::Hand_Right_2, "Hand"}, {TypeBone::Leg_Left_1, "Leg"},   {TypeBone::Leg_Left_2, "Leg"},
        {TypeBone::Leg_Right_1, "Leg"},   {TypeBone::Leg_Right_2, "Leg"},
    };
    for (const auto& [bone, indicator] : cases) {
        SCOPED_TRACE(static_cast<int>(bone));
        // A fresh silhouette for each bone, because lit indicators stay lit and would leak into
        // the next case.
        Silhouette silhouette;
        silhouette.status->BoneBreak(bone);
        EXPECT_EQ(silhouette.Lit(), indicator);
    }
}

TEST(UIBoneStatusTest, ValuesOutsideTheBonesLightNothing) {
    Silhouette silhouette;
    // The casts produce values that match no bone, above and below the range. They share one
    // silhouette, as none may light anything.
    for (int value : {11, 12, -1}) silhouette.status->BoneBreak(static_cast<TypeBone>(value));
    EXPECT_EQ(silhouette.Lit(), "");
}

TEST(UIBoneStatusTest, IndicatorsStayLitAsMoreBonesBreak) {
    Silhouette silhouette;
    silhouette.status->BoneBreak(TypeBone::Skull);
    silhouette.status->BoneBreak(TypeBone::Leg_Right_2);
    silhouette.scene->RunFrames(2);
    // Breaking the skull again must not toggle its indicator off.
    silhouette.status->BoneBreak(TypeBone::Skull);
    EXPECT_EQ(silhouette.Lit(), "Leg+Skull");
}

}  // namespace
