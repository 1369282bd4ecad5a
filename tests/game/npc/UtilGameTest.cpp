/*
 * Exercises the static helpers of UtilGame with small tables and throwaway scenes. Money texts and
 * names are checked as plain strings, while the mask test needs one object with a layer. The touch
 * test needs a canvas and injected pointer events, and runs frames after each change so that
 * layout and input are processed before it asks.
 */
#include "fixtures/TestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/npc/UtilGame.h"

#include <cctype>
#include <gtest/gtest.h>

namespace {

TEST(UtilGameTest, MoneyTextsAreShortAndExact) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // Negative amounts read as zero. The unit is picked before rounding, so 999999 becomes 999.999
    // thousands and prints as 1000K, not 1M.
    for (const Case& c :
         {Case{-5, "0"}, Case{0, "0"}, Case{1, "1"}, Case{999, "999"}, Case{1000, "1K"}, Case{1500, "1.5K"},
          Case{1250, "1.2K"} /* a tie goes to the even digit */, Case{1350, "1.4K"}, Case{999999, "1000K"},
          Case{2000000, "2M"}, Case{3400000000LL, "3.4B"}})
        EXPECT_EQ(UtilGame::ConvertMoneyToText(c.value), c.text) << c.value;
}

TEST(UtilGameTest, LayerMaskTestNeverMatchesLayer31) {
    TestScene scene;
    eng::SceneObject* object = scene.Create("Wall");
    object->SetLayer(8);
    EXPECT_TRUE(UtilGame::IsInLayerMask(*object, 1 << 8));
    EXPECT_FALSE(UtilGame::IsInLayerMask(*object, 1 << 9));
    object->SetLayer(31);
    EXPECT_FALSE(UtilGame::IsInLayerMask(*object, -1)) << "the sign bit reads as a negative number";
}

TEST(UtilGameTest, NamesHaveTheirSyllablesAndTheNicknameListIsComplete) {
    for (int len : {1, 2, 3, 6}) {
        std::string name = UtilGame::GenerateName(len);
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        // A length of 1 is held to the same minimum as 2, so even the shortest name has two
        // characters.
        EXPECT_GE(name.size(), static_cast<size_t>(len < 2 ? 2 : len)) << name;
    }
    EXPECT_STREQ(UtilGame::NAMES.front(), "Mochi");
    EXPECT_STREQ(UtilGame::NAMES[24], "Bibi-chan");
    EXPECT_STREQ(UtilGame::NAMES.back(), "Riki");
}

TEST(UtilGameTest, TouchOverTheInterfaceIsToldApartFromTouchOverTheWorld) {
    TestScene scene;
    eng::SceneObject* canvas = scene.Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::SceneObject* button = eng::SceneObject::Create("Button", &canvas->GetTransform());
    button->AddComponent<eng::Image>();
    eng::RectTransform& rect = eng::RectTransform::Of(*button);
    // With both anchors at (0, 0) the position counts from one corner of the canvas, so the touch
    // at (100, 100) lands on the image and (900, 1500) misses it.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({200, 200});
    rect.SetAnchoredPosition({100, 100});
    scene->RunFrames(1);
    EXPECT_FALSE(UtilGame::CheckTouchUI()) << "no touches";
    eng::Input::InjectPointerDown({900, 1500});
    scene->RunFrames(1);
    EXPECT_FALSE(UtilGame::CheckTouchUI());
    eng::Input::InjectPointerUp({900, 1500});
    eng::Input::InjectPointerDown({100, 100}, 1);
    scene->RunFrames(2);
    EXPECT_TRUE(UtilGame::CheckTouchUI());
}

}  // namespace
