/*
 * Checks which graphic lies on top at a screen point and which objects then receive pointer
 * events. The hit tests build images on one or more canvases and query the event system directly,
 * without running a frame. The event tests inject pointer input, which reaches the handlers when
 * frames run, and then compare the whole shared log, so order and absence count as much as
 * presence. Which handler interfaces a component implements decides what it can receive, and that
 * is why one recording type takes drags and the other does not.
 */
#include "fixtures/TestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using eng::Input;

// Writes every event it receives into a shared log as "name:event".
struct Recorder : eng::Component,
                  eng::IPointerDownHandler,
                  eng::IPointerUpHandler,
                  eng::IPointerClickHandler,
                  eng::IBeginDragHandler,
                  eng::IDragHandler,
                  eng::IEndDragHandler {
    // Set by Record(); Note() uses it unchecked, so a recorder added by hand needs its log before
    // any event arrives.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(Owner().Name() + ":" + what); }
    void OnPointerDown(eng::PointerEventData&) override { Note("down"); }
    void OnPointerUp(eng::PointerEventData&) override { Note("up"); }
    void OnPointerClick(eng::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(eng::PointerEventData&) override { Note("begin"); }
    void OnDrag(eng::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(eng::PointerEventData&) override { Note("end"); }
};

// Only presses and clicks.
struct Presser : eng::Component, eng::IPointerDownHandler, eng::IPointerUpHandler, eng::IPointerClickHandler {
    // Record() does not cover this type, so the test that adds one sets the log itself.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData&) override { log->push_back(Owner().Name() + ":down"); }
    void OnPointerUp(eng::PointerEventData&) override { log->push_back(Owner().Name() + ":up"); }
    void OnPointerClick(eng::PointerEventData&) override { log->push_back(Owner().Name() + ":click"); }
};

// A 1080x1920 screen at scale 1: canvas units are pixels and the canvas centre is (540, 960).
class EventSystemTest : public ::testing::Test {
protected:
    EventSystemTest() { canvas = MakeCanvas("UI", 0); }

    // Call order matters: between canvases of equal sorting order, the one enabled later is on
    // top.
    eng::Canvas* MakeCanvas(const std::string& name, int order) {
        auto* c = scene.Create(name)->AddComponent<eng::Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // An image centred `offset` from its parent's centre.
    eng::Image* MakeImage(const std::string& name, eng::Component& parent, glm::vec2 offset = {0, 0},
                          glm::vec2 size = {200, 200}) {
        eng::SceneObject* object = eng::SceneObject::Create(name, &parent.GetTransform());
        eng::RectTransform& rect = eng::RectTransform::Of(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        return object->AddComponent<eng::Image>();
    }
    Recorder* Record(eng::Component& on) {
        Recorder* r = on.Owner().AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Turns a miss, which is a null graphic, into "none", so a failed check prints names instead
    // of pointers.
    std::string Top(glm::vec2 at = centre) {
        eng::Graphic* g = eng::EventSystem::Current().Raycast(at);
        return g ? g->Owner().Name() : "none";
    }

    // Static because Top() uses it as a default argument, which a non-static member cannot be.
    static constexpr glm::vec2 centre{540.0f, 960.0f};
    TestScene scene;
    eng::Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, LaterSiblingsAndChildrenAreOnTop) {
    // Along x from the centre, First covers -100..100, its child -50..50 and Second 30..230. So
    // -80 hits First alone, 40 hits all three and 400 hits nothing.
    eng::Image* first = MakeImage("First", *canvas);
    MakeImage("FirstChild", *first, {0, 0}, {100, 100});
    MakeImage("Second", *canvas, {130, 0});
    EXPECT_EQ(Top(centre), "FirstChild") << "a child covers its parent";
    EXPECT_EQ(Top(centre + glm::vec2(-80, 0)), "First");
    EXPECT_EQ(Top(centre + glm::vec2(40, 0)), "Second")
        << "a later sibling covers the earlier one's children";
    EXPECT_EQ(Top(centre + glm::vec2(400, 0)), "none");

    // The list runs from front to back, so its first entry is the one Top() names.
    std::vector<eng::Graphic*> all = eng::EventSystem::Current().RaycastAll(centre + glm::vec2(40, 0));
    // Stops the test on a wrong count, because the next lines index into the vector.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->Owner().Name(), "FirstChild");
    EXPECT_EQ(all[2]->Owner().Name(), "First");
}

TEST_F(EventSystemTest, SkipsWhatCannotBeHit) {
    // All the images here share one size and place. Anything above this one that is wrongly hit
    // would therefore be named in its stead.
    MakeImage("Bottom", *canvas);
    eng::Image* inactive = MakeImage("Inactive", *canvas);
    MakeImage("InactiveChild", *inactive);
    eng::Image* disabled = MakeImage("Disabled", *canvas);
    eng::Image* seeThrough = MakeImage("SeeThrough", *canvas);
    eng::Image* groupRoot = MakeImage("Group", *canvas);
    MakeImage("InGroup", *groupRoot);

    // InactiveChild is not switched off itself; it must drop out because its parent is inactive.
    inactive->Owner().SetActive(false);
    disabled->SetEnabled(false);
    seeThrough->raycastTarget = false;
    auto* group = groupRoot->Owner().AddComponent<eng::CanvasGroup>();
    // Set on the parent alone, yet it has to reach InGroup, which has no group of its own.
    group->blocksRaycasts = false;
    EXPECT_EQ(Top(), "Bottom");

    group->blocksRaycasts = true;
    EXPECT_EQ(Top(), "InGroup");
    group->SetEnabled(false);
    EXPECT_EQ(Top(), "InGroup") << "a disabled group blocks nothing";
}

TEST_F(EventSystemTest, AGroupThatIgnoresItsParentsCanBeHitInsideAnUnblockingOne) {
    eng::Image* outer = MakeImage("Outer", *canvas);
    eng::Image* inner = MakeImage("Inner", *outer);
    outer->Owner().AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    // The outer group takes both images out of the hit test, and there is nothing behind them.
    EXPECT_EQ(Top(), "none");
    // Cuts Inner off from the group above it. Inner's own group leaves blocksRaycasts at its
    // default, so Inner can be hit again while Outer still cannot.
    inner->Owner().AddComponent<eng::CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(Top(), "Inner");
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
    MakeImage("Low", *canvas);
    eng::Canvas* overlay = MakeCanvas("Overlay", 5);
    MakeImage("High", *overlay);
    eng::Canvas* later = MakeCanvas("Later", 0);
    MakeImage("SameOrderLater", *later);
    EXPECT_EQ(Top(), "High");

    // Puts the overlay below both canvases of order 0, which leaves the tie between those two to
    // decide. The change must count at the next query, as no frame runs in between.
    overlay->sortingOrder = -1;
    EXPECT_EQ(Top(), "SameOrderLater") << "equal orders: the canvas enabled later is on top";
    later->SetEnabled(false);
    EXPECT_EQ(Top(), "Low") << "a disabled canvas takes no hits";
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingLeavesItsParentsOrder) {
    eng::Image* panel = MakeImage("Panel", *canvas);
    auto* nested = panel->Owner().AddComponent<eng::Canvas>();
    nested->overrideSorting = true;
    // The popup is compared by this 10 against the other canvas's 5, not by the 0 of the canvas it
    // sits in. Lowered to 1 it loses to 5.
    nested->sortingOrder = 10;
    MakeImage("Popup", *panel, {0, 0}, {50, 50});
    eng::Canvas* other = MakeCanvas("Other", 5);
    MakeImage("Middle", *other);
    EXPECT_EQ(Top(), "Popup");
    nested->sortingOrder = 1;
    EXPECT_EQ(Top(), "Middle");
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAboveTheHitGraphic) {
    eng::Image* card = MakeImage("Card", *canvas);
    // The icon is what the tap hits, but it has no handler, so the events climb to the card.
    MakeImage("Icon", *card, {0, 0}, {50, 50});
    Record(*card);
    Input::Tap(centre);
    scene->RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Card:down", "Card:up", "Card:click"}));
}

TEST_F(EventSystemTest, AGraphicWithoutHandlerSwallowsTheEvent) {
    Record(*MakeImage("Button", *canvas));
    // A later sibling that covers the button. The search for a handler goes up through parents,
    // never sideways or to what lies behind, so the button hears nothing.
    MakeImage("Backdrop", *canvas, {0, 0}, {1080, 1920});
    Input::Tap(centre);
    scene->RunFrames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, ReleaseElsewhereSendsUpButNoClick) {
    Record(*MakeImage("A", *canvas));
    Record(*MakeImage("B", *canvas, {300, 0}));
    // Both events are queued before the frame runs and are handled in it, in the order given. B is
    // under the release but was not pressed, so it logs nothing.
    Input::InjectPointerDown(centre);
    Input::InjectPointerUp(centre + glm::vec2(300, 0));
    scene->RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up"})) << "the release goes to what was pressed";
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndStaysWithItsTarget) {
    Record(*MakeImage("Slider", *canvas));
    Input::InjectPointerDown(centre);
    scene->RunFrames(1);
    // Has a frame of its own so that the log can be checked before the threshold is passed.
    Input::InjectPointerMove(centre + glm::vec2(4, 0));
    scene->RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Slider:down"})) << "4 px is not a drag yet";

    // The first move passes the threshold and gives both the begin and a drag. The second gives
    // its own drag although it falls in the same frame, so moves are not merged.
    Input::InjectPointerMove(centre + glm::vec2(30, 0));
    Input::InjectPointerMove(centre + glm::vec2(500, 0));  // far off the slider: still its drag
    scene->RunFrames(1);
    Input::InjectPointerUp(centre + glm::vec2(500, 0));
    scene->RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Slider:down", "Slider:begin", "Slider:drag", "Slider:drag",
                                             "Slider:up", "Slider:end"}));
}

TEST_F(EventSystemTest, DraggingAParentTakesTheClickAwayFromTheChildPressed) {
    eng::Image* list = MakeImage("List", *canvas, {0, 0}, {600, 600});
    // Takes drags but neither presses nor clicks, so the press belongs to the item and the drag to
    // the list.
    struct DragOnly : eng::Component, eng::IDragHandler {
        int drags = 0;
        void OnDrag(eng::PointerEventData&) override { ++drags; }
    };
    auto* dragger = list->Owner().AddComponent<DragOnly>();
    MakeImage("Item", *list)->Owner().AddComponent<Presser>()->log = &log;
    Input::InjectPointerDown(centre);
    // 40 px up is still on the item, which reaches 100 px from the centre. The missing click is
    // thus due to the drag, not to a release elsewhere.
    Input::InjectPointerMove(centre + glm::vec2(0, 40));
    Input::InjectPointerUp(centre + glm::vec2(0, 40));
    scene->RunFrames(1);
    EXPECT_EQ(dragger->drags, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up"}));
}

TEST_F(EventSystemTest, IsPointerOverUiReportsAnyHitGraphic) {
    // No handler is added: being a graphic under the point is enough. The panel covers x 440..640
    // and y 860..1060, so (10, 10) misses it.
    MakeImage("Panel", *canvas);
    EXPECT_TRUE(eng::EventSystem::Current().IsPointerOverUi(centre));
    EXPECT_FALSE(eng::EventSystem::Current().IsPointerOverUi({10.0f, 10.0f}));
}

}  // namespace
