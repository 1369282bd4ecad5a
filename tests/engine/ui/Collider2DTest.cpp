/*
 * Places UI shapes on a canvas, runs the scene frame by frame and checks which overlap messages
 * arrive. The fixture gives every object it makes a recorder, and all recorders append to one log,
 * so a single comparison covers who heard what and in which order. A test sets up its shapes,
 * steps, reads the log, then moves, switches or destroys something and steps again. The log is
 * cleared between phases so that each comparison holds the effect of one change. A table of shape
 * pairs checks the outlines themselves.
 */
#include "fixtures/TestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/ITriggerReceiver2D.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Writes "enter Other" / "exit Other" into a shared log, prefixed with its own object's name.
class Recorder : public eng::Component, public eng::ITriggerReceiver2D {
public:
    // Must be set before the first message, since both handlers use it unchecked. Object() sets it
    // right after adding the component.
    std::vector<std::string>* log = nullptr;
    std::function<void(eng::Collider2D&)> onEnter;
    void OnTriggerEnter2D(eng::Collider2D& other) override {
        log->push_back(Owner().Name() + " enter " + other.Owner().Name());
        // Runs after the message is logged, so the entry survives whatever the hook does. Calling
        // an empty std::function throws, hence the test for one.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(eng::Collider2D& other) override {
        log->push_back(Owner().Name() + " exit " + other.Owner().Name());
    }
};

// Moves its object in OnUpdate, before any late update runs.
class Mover : public eng::Component {
public:
    // Written again in each update, so while this component runs a position set elsewhere does not
    // last.
    glm::vec2 to{0.0f};
    void OnUpdate() override { eng::RectTransform::Of(Owner()).SetAnchoredPosition(to); }
};

using Log = std::vector<std::string>;

// A 1080x1920 canvas at scale 1: canvas units are pixels, positions are from the screen's centre.
class Collider2DTest : public ::testing::Test {
protected:
    Collider2DTest() { canvas = scene.Create("UI")->AddComponent<eng::Canvas>(); }

    // Adds a recorder but no collider, so the caller picks the shape. Without a parent the object
    // hangs directly under the canvas.
    eng::SceneObject& Object(const std::string& name, glm::vec2 size, glm::vec2 position,
                             eng::Transform* parent = nullptr) {
        eng::SceneObject* object = eng::SceneObject::Create(name, parent ? parent : &canvas->GetTransform());
        eng::RectTransform& rect = eng::RectTransform::Of(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        object->AddComponent<Recorder>()->log = &log;
        return *object;
    }
    // Nothing here gives the collider a size: its outline comes from the size of the object's
    // rectangle.
    eng::BoxCollider2D& Box(const std::string& name, glm::vec2 size, glm::vec2 position,
                            bool trigger = false) {
        auto* box = Object(name, size, position).AddComponent<eng::BoxCollider2D>();
        box->isTrigger = trigger;
        return *box;
    }
    void Move(eng::Component& c, glm::vec2 position) {
        eng::RectTransform::Of(c.Owner()).SetAnchoredPosition(position);
    }
    void Step(int frames = 1) { scene->RunFrames(frames); }

    TestScene scene;
    eng::Canvas* canvas = nullptr;
    Log log;
};

TEST_F(Collider2DTest, BothObjectsHearOneEnterWhenShapesMeetAndOneExitWhenTheyPart) {
    Box("Arrow", {50, 50}, {0, 0}, true);
    eng::BoxCollider2D& item = Box("Item", {50, 50}, {200, 0});
    Step(2);
    EXPECT_TRUE(log.empty());

    // Arrow covers x -25..25 and Item now 15..65, an overlap of 10. At 200 Item began at 175, well
    // clear.
    Move(item, {40, 0});
    Step(3);
    // Three frames of contact still give one message per object, so staying in touch must not
    // repeat the enter.
    EXPECT_EQ(log, (Log{"Arrow enter Item", "Item enter Arrow"}));

    log.clear();
    Move(item, {200, 0});
    Step(3);
    EXPECT_EQ(log, (Log{"Arrow exit Item", "Item exit Arrow"}));
}

TEST_F(Collider2DTest, AShapeMovedInUpdateIsSeenInTheSameFrame) {
    Box("Arrow", {50, 50}, {0, 0}, true);
    eng::BoxCollider2D& item = Box("Item", {50, 50}, {200, 0});
    Step(2);
    // Added after the first two frames, so a single frame has to start the mover, move the shape
    // and find the overlap.
    item.Owner().AddComponent<Mover>()->to = {0, 0};
    Step(1);  // the mover starts and moves in this frame
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Collider2DTest, OnlyPairsWithATriggerReport) {
    eng::BoxCollider2D& a = Box("A", {50, 50}, {0, 0});
    // A covers x -25..25 and B -15..35, so they overlap from the start and only the missing
    // trigger keeps them quiet.
    Box("B", {50, 50}, {10, 0});
    Step(3);
    EXPECT_TRUE(log.empty());
    // Nothing moves here: turning the flag on makes an existing overlap count as a new meeting.
    a.isTrigger = true;
    Step(1);
    EXPECT_EQ(log, (Log{"A enter B", "B enter A"}));
}

struct OverlapCase {
    const char* name;
    bool circle;          // the second shape is a circle of diameter size.x
    glm::vec2 size, at;   // of the second shape
    float firstRotation;  // of the first, a 200x20 bar at the centre, in degrees
    bool overlaps;
};

class Collider2DOverlapTest : public Collider2DTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Collider2DOverlapTest, ShapesOverlapByTheirRotatedOutline) {
    const OverlapCase& c = GetParam();
    eng::BoxCollider2D& bar = Box("Bar", {200, 20}, {0, 0}, true);
    bar.GetTransform().SetLocalEulerAngles({0, 0, c.firstRotation});
    // Built without Box() because the second shape may be a circle.
    eng::SceneObject& other = Object("Other", c.size, c.at);
    if (c.circle)
        other.AddComponent<eng::CircleCollider2D>();
    else
        other.AddComponent<eng::BoxCollider2D>();
    Step(2);
    // Looked up by the base type, which finds either shape. The direct query and the messages must
    // agree: one enter for each object, or none at all.
    EXPECT_EQ(bar.IsTouching(*other.GetComponent<eng::Collider2D>()), c.overlaps) << c.name;
    EXPECT_EQ(log.size(), c.overlaps ? 2u : 0u) << c.name;
}

// Unturned, the bar covers x -100..100 and y -10..10. A 20 wide box at 110 begins at exactly 100,
// and a shared edge is no overlap; at 109 it begins at 99 and is in by 1. The circle at 105
// reaches back to 95. The one at (-60, -60) lies about 85 along the turned bar, inside its half
// length of 100.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Collider2DOverlapTest,
    ::testing::Values(
        // The bar turned 45 degrees reaches (50, 50) but not (50, -50), though both lie in its bounds.
        OverlapCase{"box on the turned bar", false, {10, 10}, {50, 50}, 45.0f, true},
        OverlapCase{"box in the turned bar's bounds only", false, {10, 10}, {50, -50}, 45.0f, false},
        OverlapCase{"box edge to edge", false, {20, 20}, {110, 0}, 0.0f, false},
        OverlapCase{"box just over the edge", false, {20, 20}, {109, 0}, 0.0f, true},
        OverlapCase{"circle over the bar's end", true, {20, 20}, {105, 0}, 0.0f, true},
        // Off the corner (100, 10) by (7.5, 7.5): within the radius of 10 along either axis, but
        // 10.6 away.
        OverlapCase{"circle off the bar's corner", true, {20, 20}, {107.5f, 17.5f}, 0.0f, false},
        OverlapCase{"circle on the turned bar", true, {20, 20}, {-60, -60}, 45.0f, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) {
        // Test names may hold only letters, digits and underscores. A case name with other
        // punctuation, such as a hyphen, needs it replaced here too.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == '\'') ch = '_';
        return name;
    });

TEST_F(Collider2DTest, ARotatedParentTurnsItsChildrenShapes) {
    Box("Arrow", {20, 20}, {0, 100}, true);
    // The wheel has no collider and so takes no part itself; it is there to carry the sector
    // round.
    eng::SceneObject& wheel = Object("Wheel", {10, 10}, {0, 0});
    eng::SceneObject& sector = Object("Sector", {40, 40}, {100, 0}, &wheel.GetTransform());
    sector.AddComponent<eng::BoxCollider2D>();
    Step(2);
    EXPECT_TRUE(log.empty());
    wheel.GetTransform().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise: (100, 0) goes to (0, 100)
    Step(1);
    EXPECT_EQ(log, (Log{"Arrow enter Sector", "Sector enter Arrow"}));
}

TEST_F(Collider2DTest, ADeactivatedColliderEndsItsOverlapsForThePartnerAlone) {
    Box("Arrow", {50, 50}, {0, 0}, true);
    eng::BoxCollider2D& item = Box("Item", {50, 50}, {10, 0});
    Step(2);
    log.clear();
    // The object switched off hears nothing, while its active partner is told that the overlap
    // ended.
    item.Owner().SetActive(false);
    Step(2);
    EXPECT_EQ(log, (Log{"Arrow exit Item"}));
    log.clear();
    // The overlap was dropped, so coming back at the same place is a fresh meeting and both
    // objects hear an enter.
    item.Owner().SetActive(true);
    Step(2);
    EXPECT_EQ(log, (Log{"Arrow enter Item", "Item enter Arrow"}));
}

TEST_F(Collider2DTest, ADestroyedPartnerEndsItsOverlapsSilently) {
    eng::BoxCollider2D& arrow = Box("Arrow", {50, 50}, {0, 0}, true);
    Box("Item", {50, 50}, {10, 0});
    // Item and Other overlap each other as well, but neither is a trigger, so that pair adds
    // nothing to the log.
    Box("Other", {50, 50}, {-10, 0});
    // The arrow destroys whatever it meets, from inside the pass.
    arrow.Owner().GetComponent<Recorder>()->onEnter = [](eng::Collider2D& c) {
        eng::SceneObject::Destroy(&c.Owner());
    };
    Step(3);
    // Objects on their way out hear nothing more, and their going sends no exit.
    EXPECT_EQ(log, (Log{"Arrow enter Item", "Arrow enter Other"}));
}

}  // namespace
