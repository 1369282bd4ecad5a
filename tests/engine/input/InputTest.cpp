/*
 * Feeds made-up pointer, touch and key events into the input system and checks what a game would
 * read on each frame. Injected events wait until the next frame's input phase, so a test injects,
 * runs a frame, then reads. Down and up show for a single frame while held lasts between them.
 * Touches are listed by index but belong to a finger id, and the first finger down also drives the
 * pointer.
 */
#include "fixtures/TestScene.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

using eng::Input;
using eng::Key;
using eng::TouchPhase;

struct Edges {
    bool held, down, up;
};

// Samples the state at the moment of the call, so it has to be called again after each run of
// frames.
Edges Pointer() { return {Input::GetPointer(), Input::GetPointerDown(), Input::GetPointerUp()}; }
Edges KeyEdges(Key key) { return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)}; }

// Three separate checks, so a failure shows which of the edges is wrong.
void ExpectEdges(Edges actual, Edges expected, const char* when) {
    EXPECT_EQ(actual.held, expected.held) << when;
    EXPECT_EQ(actual.down, expected.down) << when;
    EXPECT_EQ(actual.up, expected.up) << when;
}

class InputTest : public ::testing::Test {
protected:
    TestScene scene;
};

TEST_F(InputTest, InjectedPointerAppliesAtTheNextFrameAndEdgesLastOneFrame) {
    Input::InjectPointerDown({100.0f, 200.0f});
    ExpectEdges(Pointer(), {false, false, false}, "nothing changes before the input phase");

    scene->RunFrames(1);
    ExpectEdges(Pointer(), {true, true, false}, "the frame of the press");
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100.0f, 200.0f));

    scene->RunFrames(1);
    ExpectEdges(Pointer(), {true, false, false}, "held on");

    Input::InjectPointerMove({150.0f, 260.0f});
    scene->RunFrames(1);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(150.0f, 260.0f));

    Input::InjectPointerUp({150.0f, 260.0f});
    scene->RunFrames(1);
    ExpectEdges(Pointer(), {false, false, true}, "the frame of the release");
    scene->RunFrames(1);
    ExpectEdges(Pointer(), {false, false, false}, "after the release");
}

TEST_F(InputTest, TapPressesOneFrameAndReleasesTheNext) {
    // One call queues both halves of the tap, and the release is held back a frame. Injecting the
    // down and up by hand puts both in the same frame, as the next test shows.
    Input::Tap({10.0f, 20.0f});
    scene->RunFrames(1);
    ExpectEdges(Pointer(), {true, true, false}, "first frame");
    scene->RunFrames(1);
    ExpectEdges(Pointer(), {false, false, true}, "second frame");
    scene->RunFrames(1);
    ExpectEdges(Pointer(), {false, false, false}, "third frame");
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    Input::InjectPointerDown({5.0f, 5.0f});
    Input::InjectPointerUp({5.0f, 5.0f});
    scene->RunFrames(1);
    // Held reads false because the pointer is up by the end of the input phase, yet neither edge
    // is lost. Code that looks only at held would miss such a short press.
    ExpectEdges(Pointer(), {false, true, true}, "down and up in the same frame");
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    scene->RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesByFinger) {
    // The ids 3 and 7 are neither consecutive nor from zero, so an id taken for an index would
    // fail here.
    Input::InjectPointerDown({100.0f, 100.0f}, 3);
    scene->RunFrames(1);
    Input::InjectPointerDown({500.0f, 500.0f}, 7);
    Input::InjectPointerMove({120.0f, 90.0f}, 3);
    scene->RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The change since the last frame: from (100, 100) to (120, 90) is (20, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20.0f, -10.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    // A cancel carries no position, so the touch has to keep the one from its last move.
    Input::InjectPointerCancel(3);
    scene->RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(120.0f, 90.0f)) << "a cancel keeps the last position";
    // Finger 7 had no event in this frame, so it goes from Began to Stationary with no movement.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(0.0f));

    scene->RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    // The canceled touch has left the list and finger 7 has moved from index 1 to 0. Follow a
    // touch by its fingerId across frames, not by its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
}

TEST_F(InputTest, ThePrimaryPointerIsTheFirstFingerDown) {
    Input::InjectPointerDown({100.0f, 100.0f}, 1);
    scene->RunFrames(1);
    Input::InjectPointerDown({900.0f, 900.0f}, 2);
    Input::InjectPointerMove({910.0f, 910.0f}, 2);
    scene->RunFrames(1);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100.0f, 100.0f)) << "a second finger does not move it";
    // The second finger's press gives no pointer edge either, although it is listed as a touch.
    EXPECT_FALSE(Input::GetPointerDown());

    Input::InjectPointerUp({100.0f, 100.0f}, 1);
    scene->RunFrames(1);
    // Finger 2 is still down, but it does not take over the pointer, so held is false.
    ExpectEdges(Pointer(), {false, false, true}, "the first finger lifts");
    EXPECT_EQ(Input::TouchCount(), 2) << "the ended touch is still listed in its last frame";
}

TEST_F(InputTest, KeysHaveHeldDownAndUpEdgesAcrossFrames) {
    Input::InjectKey(Key::Space, true);
    scene->RunFrames(1);
    ExpectEdges(KeyEdges(Key::Space), {true, true, false}, "pressed");
    ExpectEdges(KeyEdges(Key::Enter), {false, false, false}, "other keys untouched");

    Input::InjectKey(Key::Space, true);  // auto-repeat from the platform
    scene->RunFrames(1);
    ExpectEdges(KeyEdges(Key::Space), {true, false, false}, "a repeat is no new press");

    Input::InjectKey(Key::Space, false);
    scene->RunFrames(1);
    ExpectEdges(KeyEdges(Key::Space), {false, false, true}, "released");
    scene->RunFrames(1);
    ExpectEdges(KeyEdges(Key::Space), {false, false, false}, "after");
}

TEST_F(InputTest, AKeyPressIsSeenInExactlyOneFrame) {
    struct Probe : eng::Component {
        int downs = 0;
        // Reads the key in OnUpdate, as game code would, and counts the frames in which the press
        // is visible.
        void OnUpdate() override { downs += Input::GetKeyDown(Key::Escape) ? 1 : 0; }
    };
    Probe* probe = scene.Create("Probe")->AddComponent<Probe>();
    scene->RunFrames(1);
    Input::InjectKey(Key::Escape, true);
    // Runs past the frame of the press: an edge that stayed on would be counted up to three times,
    // a lost one not at all.
    scene->RunFrames(3);
    EXPECT_EQ(probe->downs, 1);
}

}  // namespace
