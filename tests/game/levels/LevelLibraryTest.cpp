/*
 * Checks the shipped level files against the game's design rules, and then checks that the loader
 * rejects faulty ones. The first tests share one library, loaded on first use, and walk its
 * catalogue and levels for drop heights, landing area, palettes, shadows, doors, opponents and
 * layers; one of them also loads scenes in a runtime through the catalogue's references. The
 * EditedLevels tests work on a temporary copy instead, change a catalogue entry or a level file,
 * and compare the exact error text.
 */
#include "game/levels/LevelLibrary.h"

#include "app/ContentPaths.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Runtime.h"
#include "fixtures/TempDir.h"
#include "game/levels/GameLevel.h"
#include "game/levels/Layers.h"
#include "game/levels/LevelConfig.h"
#include "game/levels/LevelSolid.h"
#include "game/levels/Tag.h"

#include <filesystem>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace {

std::string LevelsFolder() { return ContentPaths::File(ContentPaths::Find(), "levels"); }

// The library is loaded once, on the first call, and later tests share it read-only. If loading
// fails, the error is added to the test that called first and an empty library is kept, so loops
// over its levels then have nothing to check.
const LevelLibrary& Shipped() {
    static const LevelLibrary library = [] {
        std::string error;
        auto loaded = LevelLibrary::Load(LevelsFolder(), error);
        if (!loaded) ADD_FAILURE() << error;
        return loaded.value_or(LevelLibrary{});
    }();
    return library;
}

// Tests a point against an axis-aligned box given by its centre and full size. The margin widens
// each side: with size 2 and margin 0.05, a point 1.04 from the centre along an axis is inside and
// one at 1.06 is not.
bool Inside(const glm::vec3& point, const glm::vec3& centre, const glm::vec3& size, float margin) {
    glm::vec3 d = glm::abs(point - centre);
    return d.x <= size.x / 2 + margin && d.y <= size.y / 2 + margin && d.z <= size.z / 2 + margin;
}

TEST(LevelLibrary, EveryCatalogueSceneLoadsAsAScene) {
    const LevelLibrary& library = Shipped();
    ASSERT_FALSE(library.levels.empty());
    eng::Runtime runtime;
    library.RegisterScenes(runtime.Scenes());
    // The catalogue gets a scene of its own. The level scenes are loaded additively beside it, so
    // LevelConfig stays in place while they come and go.
    runtime.Scenes().AddToBuild("Managers", [&library](eng::Scene& scene) {
        scene.CreateObject("LevelConfig")
            ->AddComponent<LevelConfig>()
            ->SetCatalogue(library.catalogue.groups, library.catalogue.versus);
    });
    eng::SceneManager::LoadSceneAsync("Managers", eng::LoadSceneMode::Single);
    runtime.RunFrames(2);
    ASSERT_NE(LevelConfig::I(), nullptr);

    // Levels 0..9, then the versus level, each loaded by the catalogue's scene reference.
    std::vector<SceneReference> scenes;
    for (int level = 0; level < 10; ++level) scenes.push_back(LevelConfig::I()->GetLevelInfo(level).Scene);
    scenes.push_back(LevelConfig::I()->GetPVPLevelInfo(0).Scene);
    for (const SceneReference& reference : scenes) {
        SCOPED_TRACE(reference.name);
        auto load = reference.LoadSceneAsync(eng::LoadSceneMode::Additive);
        ASSERT_NE(load, nullptr);
        ASSERT_TRUE(runtime.RunUntil([&] { return load->IsDone(); }, 1.0));
        GameLevel* level = nullptr;
        // The search covers the whole world, so a level is accepted only if its owner's scene
        // carries the referenced name.
        for (GameLevel* found : runtime.GetWorld().FindAllActive<GameLevel>())
            if (found->Owner().GetScene()->Name() == reference.name) level = found;
        ASSERT_NE(level, nullptr);
        EXPECT_NE(level->SpawnPoint(), nullptr);
        auto unload = eng::SceneManager::UnloadSceneAsync(reference.name);
        ASSERT_TRUE(runtime.RunUntil([&] { return unload->IsDone(); }, 1.0));
    }
}

TEST(LevelLibrary, ShippedFallingLevelsDropFromALedgeOntoTheFinalPlane) {
    for (const LevelScene& level : Shipped().levels) {
        if (level.typeLevel != TypeLevel::Normal) continue;
        SCOPED_TRACE(level.name);
        glm::vec3 spawn = level.spawnPosition;
        EXPECT_GE(spawn.y, 40.0f);
        // The yard's tallest drop; the level sweep shows that even it ends well within a minute.
        EXPECT_LE(spawn.y, 110.0f);
        // The character stands on the starting ledge, not in the air.
        bool onLedge = false;
        // The spawn must lie within the solid and level with its top: a ledge 1 m thick centred at
        // y 49.5 has its top at 50 and suits a spawn at y 50. The 5 cm tolerance absorbs small
        // differences.
        for (const LevelSolidData& solid : level.geometry)
            if (solid.tag == Tag::StartGround && Inside(spawn, solid.position, solid.size, 0.05f) &&
                std::abs(solid.position.y + solid.size.y / 2 - spawn.y) < 0.05f)
                onLedge = true;
        EXPECT_TRUE(onLedge) << "no StartGround solid under the spawn point";
        // The final plane stands on the ground, a little higher than a cushion lying there, and spans
        // the fall below the spawn point.
        ASSERT_TRUE(level.finalPlane);
        EXPECT_NEAR(level.finalPlane->position.y - level.finalPlane->size.y / 2, 0.0f, 0.1f);
        EXPECT_GE(level.finalPlane->size.y, 2.0f);
        // The landing is checked 4 m past the spawn along z, against a plane shrunk by 8 in x and
        // z, which is 4 m on each side. A plane 20 m wide thus leaves 6 m each way from its centre
        // for this point.
        glm::vec3 below(spawn.x, level.finalPlane->position.y, spawn.z + 4.0f);
        EXPECT_TRUE(
            Inside(below, level.finalPlane->position, level.finalPlane->size + glm::vec3(-8, 0, -8), 0));
        // Something to hit on the way down.
        int obstacles = 0;
        // Solids are judged by their centres. Leaving out 2 m at either end keeps things lying on
        // the ground, or beside the starting ledge, from counting as obstacles.
        for (const LevelSolidData& solid : level.geometry)
            if (solid.position.y > 2.0f && solid.position.y < spawn.y - 2.0f && solid.tag != Tag::StartGround)
                ++obstacles;
        EXPECT_GE(obstacles, 5);
    }
}

TEST(LevelLibrary, ShippedGroupsDropHigherLevelByLevelAndUseEveryHazardAndProp) {
    std::map<std::string, const LevelScene*> byName;
    for (const LevelScene& level : Shipped().levels) byName[level.name] = &level;
    std::set<LevelPropKind> kinds;
    bool cutOutWall = false;
    for (const LevelGroupInfo& group : Shipped().catalogue.groups) {
        // Starts again for each group, so heights must rise within a group but the next group may
        // begin low. Bonus levels are skipped and do not break the sequence.
        float previous = 0.0f;
        for (const LevelInfo& info : group.LevelInfos) {
            // For a name without a level, operator[] inserts a null pointer, which the next
            // assertion catches.
            const LevelScene* level = byName[info.Scene.name];
            ASSERT_NE(level, nullptr) << info.Scene.name;
            if (level->typeLevel != TypeLevel::Normal) continue;
            SCOPED_TRACE(level->name);
            EXPECT_GT(level->spawnPosition.y, previous) << "a group's drops rise from level to level";
            previous = level->spawnPosition.y;
            for (const LevelPropData& prop : level->props) kinds.insert(prop.kind);
            for (const LevelSolidData& solid : level->geometry) cutOutWall |= solid.layer == Layers::Wall;
        }
    }
    for (LevelPropKind kind : {LevelPropKind::OilTank, LevelPropKind::Cushion, LevelPropKind::Target,
                               LevelPropKind::Hideable, LevelPropKind::Saw})
        EXPECT_EQ(kinds.count(kind), 1u) << "no falling level has a " << ToString(kind);
    EXPECT_TRUE(cutOutWall) << "no falling level has a wall that cuts out";
}

TEST(LevelLibrary, ShippedCatalogueHoldsFiveSettingsOfFiveLevelsAndSixVersusLevels) {
    // Sets drop duplicates, so the sizes below count distinct names. The totals of groups, scenes
    // and versus levels are lower limits, so adding more still meets them, while badges must match
    // the groups one to one.
    std::set<std::string> scenes, palettes, icons;
    for (const LevelGroupInfo& group : Shipped().catalogue.groups) {
        icons.insert(group.Icon);
        std::set<std::string> groupPalettes;
        for (const LevelInfo& info : group.LevelInfos) {
            scenes.insert(info.Scene.name);
            const LevelScene* level = Shipped().Find(info.Scene.name);
            ASSERT_NE(level, nullptr) << info.Scene.name;
            if (level->typeLevel == TypeLevel::Normal) groupPalettes.insert(level->palette);
        }
        // A group is one setting: its falling levels share a palette no other group uses.
        EXPECT_EQ(groupPalettes.size(), 1u) << group.Icon;
        // The second member of insert's result is false for a palette already in the set, which
        // exposes two groups sharing one.
        for (const std::string& palette : groupPalettes)
            EXPECT_TRUE(palettes.insert(palette).second) << palette << " is used by two groups";
    }
    EXPECT_GE(Shipped().catalogue.groups.size(), 5u);
    EXPECT_EQ(icons.size(), Shipped().catalogue.groups.size()) << "each group has its own badge";
    EXPECT_GE(scenes.size(), 25u);
    std::set<std::string> versus;
    for (const PVPLevelInfo& info : Shipped().catalogue.versus) versus.insert(info.Scene.name);
    EXPECT_GE(versus.size(), 6u);
}

TEST(LevelLibrary, ShippedScenerySetFarFromTheFallCastsNoShadow) {
    // The shadow map covers the fall; anything well outside it would only cost a shadow pass.
    for (const LevelScene& level : Shipped().levels) {
        if (level.typeLevel != TypeLevel::Normal) continue;
        for (const LevelSolidData& solid : level.geometry) {
            // Clamping the point (0, 0, 4) to the solid's box gives the nearest point of the box,
            // so a large solid is judged by its near edge, not its centre. At z 4, one centred at
            // x 40 and 20 wide comes to x 30, beyond 25, and must not cast a shadow; 40 wide, it
            // comes to x 20 and may. Height is ignored.
            glm::vec3 nearest = glm::clamp(glm::vec3(0, 0, 4), solid.position - solid.size / 2.0f,
                                           solid.position + solid.size / 2.0f);
            if (glm::length(glm::vec2(nearest.x, nearest.z - 4.0f)) > 25.0f) {
                EXPECT_FALSE(solid.castShadows) << level.name << ": " << solid.name;
            }
        }
    }
}

TEST(LevelLibrary, ShippedBonusLevelsOfferEveryOperationBeforeTheFinish) {
    int bonusLevels = 0;
    for (const LevelScene& level : Shipped().levels) {
        if (level.typeLevel != TypeLevel::Bonus) continue;
        SCOPED_TRACE(level.name);
        ++bonusLevels;
        std::set<TypeBonus> operations;
        for (const LevelDoorData& door : level.doors) {
            // Several doors of one kind count once, so a level passes with four different
            // operations, not merely four doors.
            operations.insert(door.typeBonus);
            EXPECT_LT(door.position.z, level.finish->position.z) << door.name;
            EXPECT_GT(door.position.z, level.spawnPosition.z) << door.name;
            // A zero value is ruled out for division; the other operations are not restricted
            // here.
            if (door.typeBonus == TypeBonus::Divide) {
                EXPECT_NE(door.value, 0) << door.name;
            }
        }
        EXPECT_EQ(operations.size(), 4u);
    }
    EXPECT_GE(bonusLevels, 2);
}

TEST(LevelLibrary, ShippedVersusLevelsHaveFourToSixOpponents) {
    std::set<std::string> scenes;
    for (const PVPLevelInfo& info : Shipped().catalogue.versus) {
        const LevelScene* level = Shipped().Find(info.Scene.name);
        ASSERT_NE(level, nullptr) << info.Scene.name;
        scenes.insert(level->name);
        int opponents = 0;
        // The versus flag adds 0 or 1, so characters who are not opponents may stand in the level
        // without being counted.
        for (const LevelNpcData& npc : level->npcs) opponents += npc.versus;
        EXPECT_GE(opponents, 4) << level->name;
        EXPECT_LE(opponents, 6) << level->name;
    }
    EXPECT_GE(scenes.size(), 3u) << "each versus win opens another level";
}

TEST(LevelLibrary, ShippedCharactersStandInAtLeastHalfTheFallingLevels) {
    int falling = 0, inhabited = 0;
    for (const LevelGroupInfo& group : Shipped().catalogue.groups)
        for (const LevelInfo& info : group.LevelInfos) {
            if (info.TypeLevel != TypeLevel::Normal) continue;
            ++falling;
            inhabited += !Shipped().Find(info.Scene.name)->npcs.empty();
        }
    // Doubling the count avoids integer division. Of 21 falling levels 10 are too few, since 20 <
    // 21, whereas 21 / 2 would round down to 10 and accept them.
    EXPECT_GE(2 * inhabited, falling);
}

TEST(LevelLibrary, ShippedLevelsPutTheirSolidsOnEnvironmentLayers) {
    // The catalogue's mask decides which layers count as environment, so a new layer used for
    // solids has to be added there too.
    LayerMask enviroment = Shipped().catalogue.enviroment;
    for (const LevelScene& level : Shipped().levels)
        for (const LevelSolidData& solid : level.geometry)
            EXPECT_TRUE(enviroment.Contains(solid.layer)) << level.name << ": " << solid.name;
}

// A copy of the shipped levels whose catalogue can be edited.
class EditedLevels : public ::testing::Test {
protected:
    // Copies the shipped folder into a temporary one, so that edits and deletions leave the
    // shipped files alone. GoogleTest builds a new fixture for each test, so no edit carries over
    // to the next test.
    EditedLevels() {
        for (const auto& entry : std::filesystem::directory_iterator(LevelsFolder()))
            std::filesystem::copy_file(entry.path(),
                                       std::filesystem::path(dir.path) / entry.path().filename());
        std::string text;
        eng::ReadWholeFile(CatalogueFile(), text);
        catalogue = nlohmann::ordered_json::parse(text);
    }
    std::string CatalogueFile() const { return dir.File("catalogue.json"); }
    // Writes the edited catalogue over the copy, expects the load to fail and returns its message.
    // Edits add up between calls, so a test has to undo one before it checks another.
    std::string LoadError() {
        eng::WriteFileAtomic(CatalogueFile(), catalogue.dump(2));
        std::string error;
        EXPECT_FALSE(LevelLibrary::Load(dir.path, error));
        return error;
    }
    TempDir dir;
    // The ordered type keeps the file's key order when the catalogue is written back.
    nlohmann::ordered_json catalogue;
};

TEST_F(EditedLevels, ACatalogueEntryMustNameALevelOfItsType) {
    catalogue["groups"][1]["levels"][2]["scene"] = "bonus_01";
    EXPECT_EQ(LoadError(),
              CatalogueFile() +
                  ": groups[1].levels[2].scene: \"bonus_01\" is a Bonus level; this entry needs a "
                  "Normal level");
    // The valid name goes back first; otherwise the load would still have the previous mistake to
    // report.
    catalogue["groups"][1]["levels"][2]["scene"] = "level_07";
    catalogue["groups"][0]["levels"][4]["scene"] = "level_02";
    EXPECT_EQ(LoadError(),
              CatalogueFile() +
                  ": groups[0].levels[4].scene: \"level_02\" is a Normal level; this entry needs a "
                  "Bonus level");
    catalogue["groups"][0]["levels"][4]["scene"] = "bonus_01";
    catalogue["versus"][0]["scene"] = "bonus_02";
    EXPECT_EQ(LoadError(),
              CatalogueFile() +
                  ": versus[0].scene: \"bonus_02\" is a Bonus level; this entry needs a Normal level");
}

TEST_F(EditedLevels, OpponentsBelongInVersusLevelsOnly) {
    // level_03 is a Normal level, so it passes the type check and fails for having no opponents.
    catalogue["versus"][0]["scene"] = "level_03";
    EXPECT_EQ(LoadError(), CatalogueFile() +
                               ": versus[0].scene: \"level_03\" has no versus opponents; a versus "
                               "level needs at least one");
    catalogue["versus"][0]["scene"] = "versus_01";
    catalogue["groups"][0]["levels"][1]["scene"] = "versus_02";
    EXPECT_EQ(LoadError(), CatalogueFile() +
                               ": groups[0].levels[1].scene: \"versus_02\" has versus opponents; "
                               "they belong in versus levels only");
}

TEST_F(EditedLevels, ABrokenLevelFileIsReportedByItsOwnName) {
    // The catalogue keeps its shipped entries here. The level file is valid JSON without a type,
    // which is reported under that file's own path. Once the file is deleted, the entry pointing
    // to it is what fails, so the second message names the catalogue.
    eng::WriteFileAtomic(dir.File("level_06.json"), "{\"name\": \"level_06\"}");
    EXPECT_EQ(LoadError(), dir.File("level_06.json") + ": type: missing");
    std::filesystem::remove(dir.File("level_06.json"));
    EXPECT_EQ(LoadError(),
              CatalogueFile() +
                  ": groups[1].levels[1].scene: no level file \"level_06.json\" beside the catalogue");
}

}  // namespace
