/*
 * Tests the way from level JSON to live scene objects in two stages. The plain tests stop at the
 * text stage: shipped files must load, and broken ones must be refused with a message that names
 * the file and the field. The BuiltLevel tests carry on from a parsed level to a scene in a
 * running engine and check poses, shapes, layers, tags and triggers there. Both stages start from
 * the two valid level texts below, which tests change by entry index and look up by object name.
 */
#include "game/levels/LevelSceneBuilder.h"

#include "app/ContentPaths.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/GameLevel.h"
#include "game/levels/Layers.h"
#include "game/levels/LevelDoor.h"
#include "game/levels/LevelLooks.h"
#include "game/levels/LevelPalette.h"
#include "game/levels/LevelProp.h"
#include "game/levels/LevelSolid.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using ordered_json = nlohmann::ordered_json;

// The order of the entries matters, because the tests address them by index: geometry[2] is Wall
// and props[1] is Guard. The ramp has no name on purpose, so that its generated name can be
// checked. Between them the solids cover a named material, a colour given as numbers, an explicit
// layer and plain defaults.
const char* const kFallingLevel = R"({
  "name": "level_03", "type": "Normal",
  "spawn": {"position": [0, 50, 0], "rotation": [0, 90, 0]},
  "geometry": [
    {"name": "Ledge", "shape": "box", "position": [0, 49.5, 0], "size": [2, 1, 4], "tag": "StartGround",
     "colour": "wood"},
    {"name": "Pipe", "shape": "cylinder", "position": [1, 30, 3], "rotation": [0, 0, 90], "size": [1, 8, 1],
     "colour": [0.1, 0.2, 0.3]},
    {"name": "Wall", "shape": "box", "position": [0, 25, -3], "size": [8, 50, 1], "layer": "Wall"},
    {"shape": "ramp", "position": [0, 2, 5], "size": [4, 2, 3]}
  ],
  "props": [
    {"name": "Tank", "kind": "OilTank", "position": [1, 31.3, 3], "size": [1, 1.6, 1]},
    {"name": "Guard", "kind": "Target", "position": [0, 20, 2], "size": [0.5, 1.8, 0.5],
     "params": {"skin": "Military", "rigidbody": true}},
    {"name": "Sign", "kind": "Hideable", "position": [-2, 15, 1], "size": [0.2, 3, 4]},
    {"name": "Mat", "kind": "Cushion", "position": [2, 10, 2], "size": [3, 1, 3], "tag": "Bouncy"}
  ],
  "finalPlane": {"position": [0, 0.25, 2], "size": [30, 0.5, 30]}
})";

// Neither door has a name, so the built objects get names made from the operation and value, such
// as "Door +50".
const char* const kBonusLevel = R"({
  "name": "level_03", "type": "Bonus",
  "spawn": {"position": [0, 1, 0]},
  "geometry": [{"shape": "box", "position": [0, -0.5, 40], "size": [14, 1, 100]}],
  "doors": [
    {"type": "Add", "value": 50, "position": [-2, 7.5, 20], "size": [4, 5, 0.4]},
    {"type": "Divide", "value": 2, "position": [2, 7.5, 20], "rotation": [0, 10, 0], "size": [4, 5, 0.4]}
  ],
  "finish": {"position": [0, 7.5, 80], "size": [14, 10, 1]}
})";

// On failure this records the error and returns an empty level, so the calling test goes on and
// fails in its own checks instead of reading an empty optional.
LevelScene MustParse(const char* text) {
    std::string error;
    auto level = LevelSceneBuilder::Parse(text, "content/levels/level_03.json", error);
    if (!level) ADD_FAILURE() << error;
    return level.value_or(LevelScene{});
}

// Compares axis by axis, so a failure shows which coordinate is off; what tells the calls apart in
// the output.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Runs over the real content folder, so a new level file is covered as soon as it is put there.
TEST(LevelSceneBuilder, EveryShippedLevelFileLoads) {
    std::string folder = ContentPaths::File(ContentPaths::Find(), "levels");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // These two JSON files sit in the same folder but are not read as levels here.
        if (entry.path().extension() != ".json" || name == "catalogue.json" || name == LevelLooks::kFileName)
            continue;
        std::string error;
        EXPECT_TRUE(LevelSceneBuilder::Load(entry.path().string(), error)) << error;
        ++files;
    }
    // Without this count an empty folder would let the test pass without having loaded anything.
    EXPECT_GT(files, 0) << "no level files in " << folder;
}

// Each case breaks one thing in a valid level, so the expected message can be traced to that one
// edit. For example, a door value of 3000000000 is whole but does not fit in 32 signed bits, and
// it gets the same message as 2.5.
TEST(LevelSceneBuilder, RejectsBadLevelFilesNamingTheFileAndField) {
    const ordered_json falling = ordered_json::parse(kFallingLevel);
    const ordered_json bonus = ordered_json::parse(kBonusLevel);
    using Edit = std::function<void(ordered_json&)>;
    struct Case {
        // Points at one of the two valid documents, which stay unchanged because the edit is
        // applied to a copy.
        const ordered_json* base;
        // A std::function is needed because some edits capture the bonus document to borrow its
        // doors or finish.
        Edit edit;
        std::string message;
    };
    const Case cases[] = {
        {&falling,
         [](auto& d) {
             // Assigning a braced list of values to a JSON node makes an array, here with a zero
             // as the height.
             d["geometry"][2]["size"] = {8, 0, 1};
         },
         "geometry[2].size: expected three positive numbers"},
        {&falling,
         [](auto& d) {
             // This size is greater than zero, so it gets past the check for positive numbers, yet
             // it is so small that it would become 0 as a float. The lower limit of 0.001 is what
             // stops it.
             d["geometry"][2]["size"] = {8, 1e-300, 1};
         },
         "geometry[2].size: sizes must be at least 0.001"},
        {&falling,
         [](auto& d) {
             // Two numbers instead of three give the same message as a zero size, so the count and
             // the sign share one error.
             d["geometry"][2]["size"] = {8, 50};
         },
         "geometry[2].size: expected three positive numbers"},
        {&falling,
         [](auto& d) {
             // A list with text in it is still stored as an array, so it is the element's type
             // that gets refused here.
             d["geometry"][0]["position"] = {0, "up", 0};
         },
         "geometry[0].position: expected three numbers"},
        {&falling,
         [](auto& d) {
             d["geometry"][0]["position"] = {0, 1e9, 0};
         },
         "geometry[0].position: values must lie within 10000"},
        {&falling, [](auto& d) { d["geometry"][1]["rotation"] = 90; },
         "geometry[1].rotation: expected three numbers"},
        {&falling, [](auto& d) { d["geometry"][1]["shape"] = "cone"; },
         "geometry[1].shape: unknown shape \"cone\""},
        {&falling, [](auto& d) { d["geometry"][3].erase("shape"); }, "geometry[3].shape: missing"},
        {&falling,
         [](auto& d) {
             // The x size is 1 and the z size is 2, which would make an oval section that a single
             // diameter cannot describe.
             d["geometry"][1]["size"] = {1, 8, 2};
         },
         "geometry[1].size: a cylinder's x and z are its diameter and must be equal"},
        {&falling,
         [](auto& d) {
             // Guard is a Target, whose size is checked as a capsule although the entry names no
             // shape; here it is 0.5 tall and 1 wide.
             d["props"][1]["size"] = {1, 0.5, 1};
         },
         "props[1].size: a capsule must be at least as tall as it is wide"},
        {&falling, [](auto& d) { d["geometry"][3]["shape"] = "sphere"; },
         "geometry[3].size: a sphere's three sizes are its diameter and must be equal"},
        {&falling, [](auto& d) { d["geometry"][2]["layer"] = "Water"; },
         "geometry[2].layer: unknown layer \"Water\""},
        {&falling, [](auto& d) { d["geometry"][0]["colour"] = "gold"; },
         "geometry[0].colour: unknown material \"gold\""},
        {&falling,
         [](auto& d) {
             // Three numbers are the right count for a colour, but the 2 lies outside the range 0
             // to 1.
             d["geometry"][1]["colour"] = {1, 2, 0};
         },
         "geometry[1].colour: expected a material name or three or four numbers from 0 to 1"},
        {&falling, [](auto& d) { d["geometry"][0]["tag"] = "FinalPlane"; },
         "geometry[0].tag: \"FinalPlane\" is kept for its own entries"},
        {&falling, [](auto& d) { d["props"][0]["tag"] = "DoorBonus"; },
         "props[0].tag: \"DoorBonus\" is kept for its own entries"},
        {&falling, [](auto& d) { d["geometry"][0]["tag"] = ""; },
         "geometry[0].tag: expected a non-empty text"},
        {&falling, [](auto& d) { d["geometry"][0]["colur"] = "wood"; }, "geometry[0].colur: unknown field"},
        {&falling, [](auto& d) { d["geometry"] = ordered_json::array(); },
         "geometry: a level needs at least one solid"},
        {&falling, [](auto& d) { d["props"][2]["kind"] = "Trampoline"; },
         "props[2].kind: unknown prop kind \"Trampoline\""},
        {&falling, [](auto& d) { d["props"][1]["params"] = 3; }, "props[1].params: expected an object"},
        {&falling, [](auto& d) { d["props"][0].erase("position"); }, "props[0].position: missing"},
        {&falling, [](auto& d) { d["name"] = "level_04"; },
         "name: \"level_04\" must match the file's name \"level_03\""},
        {&falling, [](auto& d) { d["type"] = "Versus"; }, "type: expected \"Normal\" or \"Bonus\""},
        {&falling, [](auto& d) { d.erase("spawn"); }, "spawn: missing"},
        {&falling,
         [](auto& d) {
             // The final plane is centred at y 0.25 and is 0.5 high, so its top is 0.25 + 0.25 =
             // 0.5. A spawn at 0.5 is above the centre but level with the top and is refused, so
             // the limit is the top and the spawn must lie strictly above it.
             d["spawn"]["position"] = {0, 0.5, 0};
         },
         "spawn.position: the spawn point must be above the final plane"},
        {&falling, [](auto& d) { d.erase("finalPlane"); },
         "finalPlane: missing; a falling level ends at its final plane"},
        {&falling,
         [](auto& d) {
             // A negative size is refused by the same check as zero, and the final plane goes
             // through it like the solids do.
             d["finalPlane"]["size"] = {30, -1, 30};
         },
         "finalPlane.size: expected three positive numbers"},
        {&falling, [&bonus](auto& d) { d["doors"] = bonus["doors"]; }, "doors: only a Bonus level has doors"},
        {&falling, [&bonus](auto& d) { d["finish"] = bonus["finish"]; },
         "finish: only a Bonus level has a finish"},
        {&bonus, [](auto& d) { d["doors"] = ordered_json::array(); },
         "doors: a Bonus level needs at least one door"},
        {&bonus, [](auto& d) { d.erase("finish"); },
         "finish: missing; a Bonus level ends at its finish trigger"},
        {&bonus, [](auto& d) { d["doors"][1]["type"] = "Power"; },
         "doors[1].type: unknown door type \"Power\""},
        {&bonus, [](auto& d) { d["doors"][0]["value"] = 2.5; }, "doors[0].value: expected a whole number"},
        {&bonus, [](auto& d) { d["doors"][0]["value"] = 3000000000LL; },
         "doors[0].value: expected a whole number"},
        {&bonus, [](auto& d) { d["doors"][0]["label"] = "+50"; }, "doors[0].label: unknown field"},
        {&bonus, [](auto& d) { d = d["doors"]; }, "expected an object"},
    };
    const std::string file = "content/levels/level_03.json: ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Work on a copy, or the edits of earlier cases would pile up in the shared base document.
        ordered_json doc = *c.base;
        c.edit(doc);
        std::string error;
        EXPECT_FALSE(LevelSceneBuilder::Parse(doc.dump(), "content/levels/level_03.json", error));
        // The whole message is compared, not just a part, so any change of wording in the parser
        // needs the same change in this table.
        EXPECT_EQ(error, file + c.message);
    }

    std::string error;
    // The first text breaks off in the middle of an object. The second is well formed, but 1e999
    // is too large for a double, which the JSON library reports as a range error rather than a
    // syntax error; both must end in the same kind of message.
    for (const char* bad : {"{\"name\": ", "{\"name\": 1e999}"}) {
        EXPECT_FALSE(LevelSceneBuilder::Parse(bad, "content/levels/level_03.json", error));
        EXPECT_EQ(error.rfind(file + "not valid JSON (", 0), 0u) << error;
    }
    EXPECT_FALSE(LevelSceneBuilder::Load("/no/such/level_03.json", error));
    // Just the start of the message is compared, so text may follow "cannot open".
    EXPECT_EQ(error.rfind("/no/such/level_03.json: cannot open", 0), 0u) << error;
}

// Loads a parsed level the way the game does: through its build-list entry.
class BuiltLevel : public ::testing::Test {
protected:
    // The scene is requested by the level's name, so the build-list entry must be added under that
    // name first. The load is asynchronous, which is why frames run before the scene is looked up.
    void Build(const LevelScene& level) {
        runtime.Scenes().AddToBuild(level.name, LevelSceneBuilder::MakeSceneBuilder(level));
        eng::SceneManager::LoadSceneAsync(level.name, eng::LoadSceneMode::Single);
        runtime.RunFrames(2);
        scene = eng::SceneManager::GetSceneByName(level.name);
        ASSERT_NE(scene, nullptr);
    }
    eng::SceneObject* Named(const std::string& name) {
        // Matching on the scene as well keeps objects outside the loaded level from being found by
        // a shared name.
        for (const auto& object : runtime.GetWorld().Objects())
            if (object->GetScene() == scene && object->Name() == name) return object.get();
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
    // Returns matches in the order of the world's object list and may be empty, so tests check the
    // size before they index into it.
    std::vector<eng::SceneObject*> Tagged(const std::string& tag) {
        std::vector<eng::SceneObject*> found;
        for (const auto& object : runtime.GetWorld().Objects())
            if (object->GetScene() == scene && object->CompareTag(tag)) found.push_back(object.get());
        return found;
    }
    eng::Runtime runtime;
    // Set by Build and not owned here. Named and Tagged compare against it, so Build has to come
    // first.
    eng::Scene* scene = nullptr;
};

TEST_F(BuiltLevel, GameLevelMarksTheAuthoredSpawnPoint) {
    Build(MustParse(kFallingLevel));
    GameLevel* level = runtime.GetWorld().FindFirstActive<GameLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Owner().GetScene(), scene);
    ASSERT_NE(level->SpawnPoint(), nullptr);
    ExpectNear(level->SpawnPoint()->Position(), {0, 50, 0}, "spawn position");
    // A turn of 90 degrees about y carries the forward direction from +z to +x.
    ExpectNear(level->SpawnPoint()->Forward(), {1, 0, 0}, "spawn facing after a 90 degree turn");
}

// Ledge, Pipe, Wall and the ramp each leave out different fields, so the test covers authored
// values and the defaults that fill in for them.
TEST_F(BuiltLevel, SolidsKeepTheirPoseShapeLayerTagAndColour) {
    Build(MustParse(kFallingLevel));
    eng::SceneObject* ledge = Named("Ledge");
    ASSERT_NE(ledge, nullptr);
    EXPECT_EQ(ledge->Tag(), "StartGround");
    // Ledge names no layer, so this is the default for solids.
    EXPECT_EQ(ledge->Layer(), Layers::Enviroment);
    ExpectNear(ledge->GetTransform().Position(), {0, 49.5f, 0}, "ledge position");
    // The authored size becomes the object's scale, so a child placed under a solid would be
    // stretched with it.
    ExpectNear(ledge->GetTransform().LossyScale(), {2, 1, 4}, "ledge scale is its size");
    LevelSolid* ledgeSolid = ledge->GetComponent<LevelSolid>();
    ASSERT_NE(ledgeSolid, nullptr);
    EXPECT_EQ(ledgeSolid->kind, LevelShape::Box);
    EXPECT_EQ(ledgeSolid->material, "wood");
    EXPECT_EQ(ledgeSolid->colour, *LevelPalette::Find("wood"));
    EXPECT_FALSE(ledgeSolid->isTrigger);

    eng::SceneObject* pipe = Named("Pipe");
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->GetComponent<LevelSolid>()->kind, LevelShape::Cylinder);
    // The colour was authored with three numbers, so the fourth, the alpha, is filled in as 1.
    EXPECT_EQ(pipe->GetComponent<LevelSolid>()->colour, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    // Rolled 90 degrees, the cylinder's axis lies across the fall.
    EXPECT_NEAR(std::abs(pipe->GetTransform().Up().x), 1.0f, 1e-5f);
    EXPECT_EQ(pipe->Tag(), "Untagged");

    EXPECT_EQ(Named("Wall")->Layer(), Layers::Wall);
    // A solid without a name is called after its shape and its index in the list; the ramp is the
    // fourth entry, index 3.
    EXPECT_EQ(Named("ramp 3")->GetComponent<LevelSolid>()->kind, LevelShape::Ramp);
}

TEST_F(BuiltLevel, ScenerySetNotToCastShadowsDrawsWithoutThemAndEverythingElseCastsThem) {
    ordered_json level = ordered_json::parse(kFallingLevel);
    // One solid and one prop are switched off, while Ledge and Tank leave the field out and show
    // that shadows are on by default.
    level["geometry"][3]["castShadows"] = false;
    level["props"][2]["castShadows"] = false;
    // The dumped text is a temporary that lives until the end of this statement, long enough for
    // MustParse to read it through the pointer.
    Build(MustParse(level.dump().c_str()));
    // A missing object or renderer gives false, which by itself would satisfy the EXPECT_FALSE
    // checks below, so the missing renderer is reported as a failure here as well.
    auto casts = [this](const std::string& name) {
        eng::SceneObject* object = Named(name);
        eng::MeshRenderer* renderer = object ? object->GetComponent<eng::MeshRenderer>() : nullptr;
        EXPECT_NE(renderer, nullptr) << name;
        return renderer && renderer->castShadows;
    };
    EXPECT_TRUE(casts("Ledge"));
    EXPECT_TRUE(casts("Tank"));
    EXPECT_FALSE(casts("ramp 3"));
    EXPECT_FALSE(casts("Sign"));

    // The text "no" must be refused rather than read as false.
    level["props"][2]["castShadows"] = "no";
    std::string error;
    EXPECT_FALSE(LevelSceneBuilder::Parse(level.dump(), "content/levels/level_03.json", error));
    EXPECT_EQ(error, "content/levels/level_03.json: props[2].castShadows: expected true or false");
}

TEST_F(BuiltLevel, PropsCarryTheirKindTagAndSettings) {
    Build(MustParse(kFallingLevel));
    ASSERT_EQ(Tagged("OilTank").size(), 1u);
    EXPECT_EQ(Tagged("OilTank")[0]->Name(), "Tank");
    // The Tank entry names no shape; the cylinder comes from its OilTank kind.
    EXPECT_EQ(Tagged("OilTank")[0]->GetComponent<LevelSolid>()->kind, LevelShape::Cylinder);
    ASSERT_EQ(Tagged("Target").size(), 1u);
    eng::SceneObject* guard = Tagged("Target")[0];
    LevelProp* prop = guard->GetComponent<LevelProp>();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->kind, LevelPropKind::Target);
    EXPECT_EQ(prop->params.Text("skin", ""), "Military");
    EXPECT_TRUE(prop->params.Flag("rigidbody", false));
    // Guard's params have no such entry, so the fallback passed in by the caller comes back.
    EXPECT_EQ(prop->params.Number("missing", 7.0f), 7.0f);
    ASSERT_EQ(Tagged("HideObject").size(), 1u);
    EXPECT_EQ(Tagged("HideObject")[0]->Layer(), Layers::Hideable);
    // An authored tag replaces the kind's own.
    EXPECT_TRUE(Tagged("Dem").empty());
    // Mat is found by name because its own tag has taken the place of the kind's.
    EXPECT_EQ(Named("Mat")->Tag(), "Bouncy");
}

TEST_F(BuiltLevel, FinalPlaneIsATriggerBoxOfTheAuthoredSize) {
    Build(MustParse(kFallingLevel));
    std::vector<eng::SceneObject*> planes = Tagged("FinalPlane");
    ASSERT_EQ(planes.size(), 1u);
    eng::SceneObject* plane = planes[0];
    EXPECT_EQ(plane->Layer(), Layers::Trigger);
    ExpectNear(plane->GetTransform().Position(), {0, 0.25f, 2}, "plane position");
    LevelSolid* solid = plane->GetComponent<LevelSolid>();
    ASSERT_NE(solid, nullptr);
    // Being a trigger, the plane reports a touch without stopping the body that falls into it.
    EXPECT_TRUE(solid->isTrigger);
    ExpectNear(solid->size, {30, 0.5f, 30}, "plane size");
}

// A door is built as two objects: a parent that holds the operation and value, and a child trigger
// that carries the tag. Both parts are checked because code that meets the trigger has to climb to
// its parent to learn what the door does.
TEST_F(BuiltLevel, BonusDoorsHoldTheirOperationAboveATaggedTrigger) {
    Build(MustParse(kBonusLevel));
    std::vector<eng::SceneObject*> triggers = Tagged("DoorBonus");
    ASSERT_EQ(triggers.size(), 2u);
    for (eng::SceneObject* trigger : triggers) {
        EXPECT_TRUE(trigger->GetComponent<LevelSolid>()->isTrigger);
        EXPECT_EQ(trigger->Layer(), Layers::Trigger);
        // The runner takes the door from the trigger's parent.
        ASSERT_NE(trigger->GetTransform().Parent(), nullptr);
        ASSERT_NE(trigger->GetTransform().Parent()->Owner().GetComponent<LevelDoor>(), nullptr);
    }
    eng::SceneObject* divide = Named("Door /2");
    ASSERT_NE(divide, nullptr);
    LevelDoor* door = divide->GetComponent<LevelDoor>();
    EXPECT_EQ(door->typeBonus, TypeBonus::Divide);
    EXPECT_EQ(door->value, 2);
    // The authored position belongs to the parent, not to the trigger below it.
    ExpectNear(divide->GetTransform().Position(), {2, 7.5f, 20}, "door position");
    EXPECT_NE(Named("Door +50"), nullptr);

    ASSERT_EQ(Tagged("FinishEnteredTrigger").size(), 1u);
    ExpectNear(Tagged("FinishEnteredTrigger")[0]->GetTransform().Position(), {0, 7.5f, 80}, "finish");
    // A Bonus level ends at its finish, so no object with the final plane's tag may exist.
    EXPECT_TRUE(Tagged("FinalPlane").empty());
}

}  // namespace
