#include "fixtures/TestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::Input;

// A 1080x1920 screen at scale 1 (canvas units are pixels): an 800-unit viewport in the middle of
// the screen over a 2000-unit list, so the list scrolls 1200 units. Rows are buttons 100 units tall.
struct ScrollFixture {
    ScrollFixture() {
        canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        eng::SceneObject* view = eng::SceneObject::Create("View", &canvas->GetTransform());
        eng::RectTransform::Of(*view).SetSizeDelta({600, 800});
        view->AddComponent<eng::RectMask2D>();
        view->AddComponent<eng::Image>()->color = {1, 1, 1, 0};
        scroll = view->AddComponent<eng::ScrollRect>();
        eng::SceneObject* list = eng::SceneObject::Create("List", &view->GetTransform());
        eng::RectTransform& rect = eng::RectTransform::Of(*list);
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({600, 2000});
        scroll->content = &rect;
        for (int i = 0; i < 20; ++i) {
            eng::SceneObject* row =
                eng::SceneObject::Create("Row" + std::to_string(i), &list->GetTransform());
            eng::RectTransform& r = eng::RectTransform::Of(*row);
            r.SetSizeDelta({600, 90});
            r.SetAnchoredPosition({0, 1000.0f - 50.0f - 100.0f * static_cast<float>(i)});
            row->AddComponent<eng::Image>();
            row->AddComponent<eng::Button>()->onClick.AddListener([this, i] { clicks.push_back(i); });
        }
        scene->RunFrames(2);
    }

    // A finger down at `at`, moved by each of `steps` (one a frame), then lifted in the next frame.
    void Drag(glm::vec2 at, const std::vector<float>& steps) {
        Input::InjectPointerDown(at);
        scene->RunFrames(1);
        for (float dy : steps) {
            at.y += dy;
            Input::InjectPointerMove(at);
            scene->RunFrames(1);
        }
        Input::InjectPointerUp(at);
        scene->RunFrames(1);
    }

    TestScene scene;
    eng::Canvas* canvas = nullptr;
    eng::ScrollRect* scroll = nullptr;
    std::vector<int> clicks;
};

constexpr glm::vec2 kMiddle{540.0f, 960.0f};  // the viewport's centre
constexpr float kMax = 1200.0f;

struct Gesture {
    const char* name;
    float startOffset;
    std::vector<float> moves;  // pixels a frame, up positive; empty: no drag
    float wheel;               // notches after the drag, up positive
    float atRelease;           // expected offset right after the release (NAN: not checked)
    float low, high;           // where the list comes to rest after 4 s
};

TEST(ScrollRectTest, GesturesMoveTheListAndItComesToRestInsideItsEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> held(6, 0.0f);
    std::vector<float> slowThenHeld = {20, 20, 20, 20, 20};
    slowThenHeld.insert(slowThenHeld.end(), held.begin(), held.end());
    const Gesture gestures[] = {
        // Held still before the release: no momentum, it stays where the finger left it.
        {"slow drag held still", 0, slowThenHeld, 0, 100, 100, 100},
        // Let go while moving fast: it coasts on, slows down and stops short of the end.
        {"fling", 0, {60, 60, 60, 60, 60}, 0, nan, 500, kMax},
        // Pulled down at the top: it follows less than the finger, then springs back.
        {"pull past the top", 0, {-60, -60, -60, -60, -60}, 0, nan, 0, 0},
        // Flung at the end: it overshoots and settles exactly on the end.
        {"fling past the end", 1100, {80, 80, 80, 80}, 0, nan, kMax, kMax},
        {"flung back up", 600, {-80, -80, -80, -80}, 0, nan, 0, 600 - 320 - 1},
        {"wheel three notches down", 0, {}, -3, nan, 480, 480},
        {"wheel up at the top", 0, {}, 2, nan, 0, 0},
        {"wheel far past the end", 1000, {}, -10, nan, kMax, kMax},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        ScrollFixture f;
        f.scroll->wheelStep = 160.0f;
        f.scroll->SetOffset(g.startOffset);
        if (!g.moves.empty()) {
            f.Drag(kMiddle, g.moves);
            if (!std::isnan(g.atRelease)) {
                EXPECT_NEAR(f.scroll->Offset(), g.atRelease, 1.0f);
            }
        }
        if (g.wheel != 0.0f) {
            Input::InjectScroll(kMiddle, {0, g.wheel});
            f.scene->RunFrames(1);
        }
        f.scene->RunFor(4.0);
        EXPECT_GE(f.scroll->Offset(), g.low - 0.5f);
        EXPECT_LE(f.scroll->Offset(), g.high + 0.5f);
        EXPECT_EQ(f.scroll->Velocity(), 0.0f) << "at rest";
        EXPECT_TRUE(f.clicks.empty()) << "a drag or a wheel clicks no row";
    }
}

TEST(ScrollRectTest, PulledPastAnEndTheListFollowsLessThanTheFinger) {
    ScrollFixture f;
    Input::InjectPointerDown(kMiddle);
    f.scene->RunFrames(1);
    Input::InjectPointerMove(kMiddle - glm::vec2(0, 300));
    f.scene->RunFrames(1);
    EXPECT_LT(f.scroll->Offset(), -50.0f);
    EXPECT_GT(f.scroll->Offset(), -300.0f * 0.5f);
    Input::InjectPointerUp(kMiddle - glm::vec2(0, 300));
    f.scene->RunFor(1.0);
    EXPECT_EQ(f.scroll->Offset(), 0.0f) << "back at the top";
}

TEST(ScrollRectTest, ATapClicksTheRowUnderItButOnlyRowsInSightTakeTaps) {
    ScrollFixture f;
    // Row 0 is the top 90 units of the viewport (which starts at y 1360 on screen).
    Input::Tap({540, 1310});
    f.scene->RunFrames(3);
    EXPECT_EQ(f.clicks, std::vector<int>{0});

    // Row 8 lies below the viewport, masked out: a tap there reaches nothing.
    f.clicks.clear();
    Input::Tap({540, 1360 - 850});
    f.scene->RunFrames(3);
    EXPECT_TRUE(f.clicks.empty());

    // Scrolled by 400, row 4 is where row 0 was.
    f.scroll->SetOffset(400);
    Input::Tap({540, 1310});
    f.scene->RunFrames(3);
    EXPECT_EQ(f.clicks, std::vector<int>{4});
}

}  // namespace
