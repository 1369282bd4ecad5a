// The looks file: sky materials and palettes as data, checked at load with the file and the entry
// named, and given to the levels that name them.
#include "game/levels/LevelLooks.h"

#include "app/ContentPaths.h"
#include "engine/core/FileUtil.h"
#include "engine/render/RenderSettings.h"
#include "fixtures/TempDir.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/LevelPalette.h"
#include "game/levels/LevelSceneReader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

std::string LevelsFolder() { return ContentPaths::File(ContentPaths::Find(), "levels"); }

// The smallest useful looks file: noon gives just the three required colours, so its other values
// show the defaults, while dusk sets the optional ones too. The city palette has one colour
// without alpha and one with it.
const char* kGoodLooks = R"({
  "skies": {
    "noon": {"top": [0.2, 0.5, 0.9], "horizon": [0.8, 0.9, 1.0], "ground": [0.4, 0.4, 0.3]},
    "dusk": {"top": [0.3, 0.2, 0.5], "horizon": [0.9, 0.5, 0.5], "ground": [0.3, 0.2, 0.2],
             "ambient": [0.5, 0.4, 0.6], "sun": {"colour": [1, 0.6, 0.4], "direction": [0.7, -0.5, 0.5]},
             "fog": {"colour": [0.8, 0.5, 0.6], "start": 30, "end": 180}}
  },
  "palettes": {"city": {"concrete": [0.8, 0.7, 0.6], "glass": [0.3, 0.7, 0.7, 0.5]}}
})";

TEST(LevelLooksTest, ReadsSkiesWithTheirDefaultsAndPalettes) {
    std::string error;
    auto looks = LevelLooks::Parse(kGoodLooks, "looks.json", error);
    ASSERT_TRUE(looks) << error;
    ASSERT_EQ(looks->skies.size(), 2u);
    // The map holds pointers to the materials, and at() throws if the sky was not read.
    const eng::SkyMaterial& noon = *looks->skies.at("noon");
    EXPECT_EQ(noon.name, "noon");
    EXPECT_EQ(noon.top, glm::vec3(0.2f, 0.5f, 0.9f));
    EXPECT_EQ(noon.fogColor, noon.horizon) << "fog fades into the horizon unless told";
    // Without an ambient entry the value is the mean of top and horizon, here (0.5, 0.7, 0.95).
    EXPECT_EQ(noon.ambient, 0.5f * (noon.top + noon.horizon));
    // Sun and fog distance fall back to the built-in sky, so they are compared with that rather
    // than with fixed numbers.
    const eng::SkyMaterial builtIn = eng::SkyMaterial::Default();
    EXPECT_EQ(noon.lightColor, builtIn.lightColor);
    EXPECT_EQ(noon.fogEnd, builtIn.fogEnd);
    const eng::SkyMaterial& dusk = *looks->skies.at("dusk");
    EXPECT_EQ(dusk.lightDirection, glm::vec3(0.7f, -0.5f, 0.5f));
    EXPECT_EQ(dusk.fogColor, glm::vec3(0.8f, 0.5f, 0.6f));
    EXPECT_EQ(dusk.fogStart, 30.0f);
    EXPECT_EQ(dusk.fogEnd, 180.0f);
    EXPECT_EQ(looks->palettes.at("city").at("glass"), glm::vec4(0.3f, 0.7f, 0.7f, 0.5f));
}

// One damaged looks file for the parameterised test below. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct BadLooks {
    std::string name;
    std::string text;
    std::string error;  // how the one-line error starts
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct. It has to stay in the same namespace as BadLooks.
void PrintTo(const BadLooks& bad, std::ostream* out) { *out << bad.name; }

class LevelLooksRefusal : public ::testing::TestWithParam<BadLooks> {};

TEST_P(LevelLooksRefusal, NamesTheFileAndTheEntry) {
    std::string error;
    EXPECT_FALSE(LevelLooks::Parse(GetParam().text, "content/levels/looks.json", error));
    std::string expected = "content/levels/looks.json: " + GetParam().error;
    // Compares just the start, since some messages go on with a list or with parser detail that
    // the cases leave open.
    EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
}

// A valid sky left open: the root, "skies" and "dusk" still need their closing braces. A case
// appends one more field and then closes all three.
const char* kSkyStart =
    R"({"skies": {"dusk": {"top": [0.3, 0.2, 0.5], "horizon": [0.9, 0.5, 0.5], "ground": [0.3, 0.2, 0.2])";

// Each case breaks one rule, so that the order in which the parser checks the fields does not
// decide which error comes out.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLooksRefusal,
    ::testing::Values(
        BadLooks{"NoSkies", R"({"palettes": {}})", "skies: missing"},
        BadLooks{"EmptySkies", R"({"skies": {}})", "skies: expected an object of named skies"},
        BadLooks{
            "UnknownField",
            R"({"skies": {"a": {"top": [0, 0, 0], "horizon": [0, 0, 0], "ground": [0, 0, 0], "glow": 1}}})",
            "skies.a.glow: unknown field"},
        BadLooks{"MissingHorizon", R"({"skies": {"a": {"top": [0, 0, 0], "ground": [0, 0, 0]}}})",
                 "skies.a.horizon: missing"},
        BadLooks{"ColourOutOfRange",
                 R"({"skies": {"a": {"top": [0, 1.5, 0], "horizon": [0, 0, 0], "ground": [0, 0, 0]}}})",
                 "skies.a.top: expected three numbers from 0 to 1"},
        BadLooks{"SunShiningUp",
                 std::string(kSkyStart) + R"(, "sun": {"colour": [1, 1, 1], "direction": [0, 1, 0]}}}})",
                 "skies.dusk.sun.direction: the sun shines down: its y must be below 0"},
        BadLooks{"FogEndsBeforeItStarts", std::string(kSkyStart) + R"(, "fog": {"start": 100, "end": 50}}}})",
                 "skies.dusk.fog.end: must be greater than fog.start"},
        BadLooks{"NegativeFog", std::string(kSkyStart) + R"(, "fog": {"start": -1, "end": 50}}}})",
                 "skies.dusk.fog.start: expected metres from 0 to 10000"},
        BadLooks{
            "PaletteOfAnUnknownMaterial",
            R"({"skies": {"a": {"top": [0, 0, 0], "horizon": [0, 0, 0], "ground": [0, 0, 0]}}, "palettes": {"city": {"marble": [1, 1, 1]}}})",
            "palettes.city.marble: not a shared material ("},
        BadLooks{"NotJson", "{", "not valid JSON ("}),
    [](const auto& info) { return info.param.name; });

// Builds a level that names the given look and returns it as read, before any palette is applied.
// The look text is pasted between two fields, so it must end with a comma or be empty. The three
// boxes cover the ways to get a colour: none given, a material name, and plain numbers.
LevelScene LevelNaming(const std::string& look) {
    std::string text =
        R"({"name": "level_09", "type": "Normal", "spawn": {"position": [0, 40, 0]}, )" + look +
        R"( "geometry": [{"name": "Slab", "shape": "box", "position": [0, 20, 4], "size": [4, 1, 4]},
                        {"name": "Pane", "shape": "box", "position": [0, 10, 4], "size": [4, 1, 4], "colour": "glass"},
                        {"name": "Plain", "shape": "box", "position": [0, 5, 4], "size": [4, 1, 4], "colour": [0.1, 0.2, 0.3]}],
                        "finalPlane": {"position": [0, 1, 4], "size": [50, 2, 50]}})";
    std::string error;
    auto level = LevelSceneReader::Parse(text, "levels/level_09.json", error);
    // Records a failure but lets the helper return an empty level, because an ASSERT cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(level) << error;
    return level.value_or(LevelScene{});
}

// value() throws if the text does not parse, so a broken sample stops the calling test at once.
LevelLooks Good() {
    std::string error;
    return LevelLooks::Parse(kGoodLooks, "looks.json", error).value();
}

TEST(LevelLooksTest, ALevelGetsTheSkiesItNamesAndItsPalettesColours) {
    LevelScene level = LevelNaming(R"("sky": ["dusk", "noon"], "palette": "city",)");
    std::string error;
    // Good() is a temporary that is gone after this statement, so the skies read below must stay
    // valid without the LevelLooks they came from.
    ASSERT_TRUE(Good().Dress(level, "levels/level_09.json", error)) << error;
    ASSERT_EQ(level.skies.size(), 2u);
    // The skies keep the order in which the level names them, not the order in the looks file,
    // where noon comes first.
    EXPECT_EQ(level.skies[0]->name, "dusk");
    EXPECT_EQ(level.skies[1]->name, "noon");
    // The palette gives concrete as three numbers, so the alpha is filled in as 1.
    EXPECT_EQ(level.geometry[0].colour, glm::vec4(0.8f, 0.7f, 0.6f, 1.0f))
        << "concrete, the default material";
    // Glass has a fourth number in the palette, and its 0.5 must reach the solid as its alpha.
    EXPECT_EQ(level.geometry[1].colour, glm::vec4(0.3f, 0.7f, 0.7f, 0.5f));
    EXPECT_EQ(level.geometry[2].colour, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f))
        << "a colour given as numbers stays";
}

// A level that names neither sky nor palette is still accepted. Its sky list stays empty, and its
// colours remain those of the shared palette.
TEST(LevelLooksTest, ALevelWithoutALookKeepsTheSharedColoursAndTheBuiltInSky) {
    LevelScene level = LevelNaming("");
    std::string error;
    ASSERT_TRUE(Good().Dress(level, "levels/level_09.json", error)) << error;
    EXPECT_TRUE(level.skies.empty());
    EXPECT_EQ(level.geometry[0].colour, *LevelPalette::Find("concrete"));
}

TEST(LevelLooksTest, AnUnknownSkyOrPaletteIsReportedByTheLevelFileAndField) {
    struct Case {
        std::string look, error;
    };
    // A sky given as a single text is reported as "sky", one in a list with its index, as in
    // "sky[1]". The known names come in alphabetical order: dusk before noon, although the file
    // has noon first.
    for (const Case& c :
         {Case{R"("sky": "storm",)",
               "levels/level_09.json: sky: unknown sky \"storm\" (looks.json has dusk, noon)"},
          Case{R"("sky": ["noon", "storm"],)",
               "levels/level_09.json: sky[1]: unknown sky \"storm\" (looks.json has dusk, noon)"},
          Case{R"("palette": "moon",)",
               "levels/level_09.json: palette: unknown palette \"moon\" (looks.json has city)"}}) {
        // The level itself parses, because the reader does not know which skies exist; the unknown
        // name is found when Dress looks it up.
        LevelScene level = LevelNaming(c.look);
        std::string error;
        EXPECT_FALSE(Good().Dress(level, "levels/level_09.json", error)) << c.look;
        EXPECT_EQ(error, c.error);
    }
}

// Covers what the level reader can refuse without the looks file: an empty list, a number in place
// of a name, an empty name, and a palette that is no text.
TEST(LevelLooksTest, ALevelFileRefusesASkyThatIsNoName) {
    for (const char* look : {R"("sky": [],)", R"("sky": 3,)", R"("sky": [""],)", R"("palette": 1,)"}) {
        // Spelled out here instead of using LevelNaming(), which records a failure when the level
        // does not parse.
        std::string text =
            std::string(R"({"name": "level_09", "type": "Normal", "spawn": {"position": [0, 40, 0]}, )") +
            look + R"( "geometry": [{"shape": "box", "position": [0, 20, 4], "size": [4, 1, 4]}],
                           "finalPlane": {"position": [0, 1, 4], "size": [50, 2, 50]}})";
        std::string error;
        EXPECT_FALSE(LevelSceneReader::Parse(text, "levels/level_09.json", error)) << look;
        // The exact wording is left open; the test requires just that the message starts with the
        // level file's name.
        EXPECT_EQ(error.rfind("levels/level_09.json: ", 0), 0u) << error;
    }
}

// Works on a copy of the shipped folder, so the one fault is the looks file written over it.
TEST(LevelLooksTest, ABrokenLooksFileStopsTheLevelsLoadingWithItsName) {
    TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(LevelsFolder()))
        std::filesystem::copy_file(entry.path(), std::filesystem::path(dir.path) / entry.path().filename());
    // Both horizon and ground are missing; the error expected below names horizon, so the order of
    // the checks matters here.
    eng::WriteFileAtomic(dir.File("looks.json"), R"({"skies": {"city_afternoon": {"top": [0, 0, 0]}}})");
    std::string error;
    EXPECT_FALSE(LevelLibrary::Load(dir.path, error));
    EXPECT_EQ(error, dir.File("looks.json") + ": skies.city_afternoon.horizon: missing");
}

// Covers versus levels as well in its first loop, which walks the library's levels; the palette
// rules after it apply to groups.
TEST(LevelLooksTest, ShippedLooksGiveEveryLevelASkyAndEveryGroupItsOwnPalette) {
    std::string error;
    auto library = LevelLibrary::Load(LevelsFolder(), error);
    ASSERT_TRUE(library) << error;
    std::map<std::string, const LevelScene*> byName;
    for (const LevelScene& level : library->levels) {
        SCOPED_TRACE(level.name);
        // Points into library->levels, so the library must not be changed while the map is in use.
        byName[level.name] = &level;
        EXPECT_FALSE(level.skies.empty()) << "every level names its sky";
        EXPECT_FALSE(level.palette.empty()) << "every level names its palette";
    }
    std::set<std::string> palettes, skies;
    for (const LevelGroupInfo& group : library->catalogue.groups) {
        std::set<std::string> groupPalettes;
        for (const LevelInfo& info : group.LevelInfos)
            groupPalettes.insert(byName.at(info.Scene.name)->palette);
        // A set of size one means that the group's levels, its bonus level included, name the same
        // palette.
        EXPECT_EQ(groupPalettes.size(), 1u) << "a group shares one palette";
        palettes.insert(*groupPalettes.begin());
        for (const LevelInfo& info : group.LevelInfos)
            for (const auto& sky : byName.at(info.Scene.name)->skies) skies.insert(sky->name);
    }
    // Two groups with the same palette would collapse into one entry and leave the set smaller
    // than the number of groups.
    EXPECT_EQ(palettes.size(), library->catalogue.groups.size()) << "each group its own palette";
    // Skies may be shared between levels; there just have to be at least as many different ones as
    // there are groups.
    EXPECT_GE(skies.size(), library->catalogue.groups.size());
}

}  // namespace
