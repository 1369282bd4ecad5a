/*
 * Checks that AlignIconByText writes a text into a label and shifts the icon beside it to suit the
 * text's length. The fixture builds a price object with a label and a coin under one canvas and
 * wires them into the component by hand. The expected x is 40 for the start offset plus 18 for
 * each letter.
 */
#include "fixtures/TestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/AlignIconByText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AlignIconByTextTest : public ::testing::Test {
protected:
    AlignIconByTextTest() {
        auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        eng::SceneObject* price = eng::SceneObject::Create("Price", &canvas->GetTransform());
        label = eng::SceneObject::Create("Label", &price->GetTransform())->AddComponent<eng::Text>();
        icon = &eng::SceneObject::Create("Coin", &price->GetTransform())->GetTransform();
        eng::RectTransform::Of(icon->Owner());
        // The odd y and z let the tests notice a change on those axes, and x = 7 is a value the
        // formula cannot give.
        icon->SetLocalPosition({7.0f, 12.0f, -3.0f});
        align = price->AddComponent<AlignIconByText>();
        align->_tmp = label;
        align->_icon = icon;
        align->_offsetStart = 40.0f;
        align->_spaceOneText = 18.0f;
    }

    TestScene scene;
    eng::Text* label = nullptr;
    eng::Transform* icon = nullptr;
    AlignIconByText* align = nullptr;
};

TEST_F(AlignIconByTextTest, IconFollowsTheLengthOfTheText) {
    struct Case {
        std::string text;
        float x;
    };
    // "1.5K" has 4 characters, so 40 + 4 * 18 = 112; the last case gives the same because letters
    // are counted, not UTF-8 bytes, which would give 166.
    const Case cases[] = {{"", 40.0f},
                          {"7", 58.0f},
                          {"1.5K", 112.0f},
                          {"12,500", 148.0f},
                          {"\xC4\x91\xE1\xBB\x93ng", 112.0f}};  // 4 letters in 7 bytes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        align->SetText(c.text);
        EXPECT_EQ(label->text, c.text);
        EXPECT_FLOAT_EQ(icon->LocalPosition().x, c.x);
        EXPECT_FLOAT_EQ(icon->LocalPosition().y, 12.0f) << "only x moves";
        EXPECT_FLOAT_EQ(icon->LocalPosition().z, -3.0f);
    }
}

TEST_F(AlignIconByTextTest, TestReappliesTheLabelsCurrentText) {
    // Written straight to the label, so the icon moves only when Test() runs: 40 + 3 * 18 = 94.
    label->text = "999";
    align->Test();
    EXPECT_EQ(label->text, "999");
    EXPECT_FLOAT_EQ(icon->LocalPosition().x, 94.0f);
}

TEST_F(AlignIconByTextTest, WithoutAnIconOnlyTheTextChanges) {
    align->_icon = nullptr;
    align->SetText("250");
    EXPECT_EQ(label->text, "250");
    EXPECT_FLOAT_EQ(icon->LocalPosition().x, 7.0f);
}

}  // namespace
