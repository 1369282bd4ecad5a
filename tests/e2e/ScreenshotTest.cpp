// The program draws real frames with no display at all, on the desktop GL path and on the GL ES
// path, and the pictures show what a player would see.
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "game/levels/LevelLibrary.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    glm::vec3 At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    uint8_t Alpha(int x, int y) const {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
    }
};

bool Load(const std::string& path, Image& image) {
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &image.width, &image.height, &channels, 4), stbi_image_free);
    if (!pixels) return false;
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(image.width) * image.height * 4);
    return true;
}

// Within a colour tolerance of the box spanned by two colours, channel by channel.
bool Between(const glm::vec3& c, const glm::vec3& a, const glm::vec3& b, float tolerance) {
    for (int i = 0; i < 3; ++i)
        if (c[i] < std::min(a[i], b[i]) - tolerance || c[i] > std::max(a[i], b[i]) + tolerance) return false;
    return true;
}

struct Shot {
    const char* name;
    std::string flags;  // after --headless --screenshot FILE
    const char* api;    // how the program names the context it drew with
    bool skyOnTop;      // the ledge's view; mid-fall the shaft's walls may fill the top instead
};

void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

class ScreenshotTest : public ::testing::TestWithParam<Shot> {};

// The look of the first level as its sky sets it: the program's own content.
eng::RenderSettings FirstLevelLook() {
    std::string error;
    auto library = LevelLibrary::Load(
        (std::filesystem::path(BONEFALL_BINARY).parent_path() / "content" / "levels").string(), error);
    eng::RenderSettings look;
    EXPECT_TRUE(library) << error;
    if (!library) return look;
    const LevelScene* first = library->Find(library->catalogue.groups[0].LevelInfos[0].Scene.name);
    EXPECT_TRUE(first && first->skies.size() == 1) << "the first level names one sky";
    if (first && !first->skies.empty()) first->skies[0]->ApplyTo(look);
    return look;
}

TEST_P(ScreenshotTest, AFrameShowsTheSkyAboveAndTheLevelAndCharacterBelowIt) {
    TempDir data;
    // Today's reward taken, so its greeting is not over the lobby this test looks at.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char today[32];
    std::strftime(today, sizeof today, "%Y-%m-%d %H:%M:%S", &local);
    std::ofstream(data.File("prefs.json")) << R"({"TimeClaimDailyReward":")" << today << R"("})";
    std::string file = data.File("shot.png");
    ProgramResult run = RunProgram("--headless --seed 1 --data-dir '" + data.path + "' --screenshot '" + file +
                                       "' " + GetParam().flags,
                                   300);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(GetParam().api), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"screenshot\":"), std::string::npos) << run.out;

    Image image;
    ASSERT_TRUE(Load(file, image)) << file;
    // The portrait game picture: 540x960 offscreen.
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);

    const eng::RenderSettings look = FirstLevelLook();
    std::set<uint32_t> colours;
    int notSky = 0, middleNotSky = 0, seeThrough = 0;
    for (int y = 0; y < image.height; y += 3) {
        for (int x = 0; x < image.width; x += 3) {
            glm::vec3 c = image.At(x, y);
            colours.insert((static_cast<uint32_t>(c.x * 255) << 16) | (static_cast<uint32_t>(c.y * 255) << 8) |
                           static_cast<uint32_t>(c.z * 255));
            if (image.Alpha(x, y) != 255) ++seeThrough;
            bool sky = Between(c, look.horizonColor, look.skyColor, 0.03f);
            if (sky) continue;
            ++notSky;
            if (y > image.height / 4 && y < image.height * 3 / 4 && x > image.width / 4 && x < image.width * 3 / 4)
                ++middleNotSky;
        }
    }
    EXPECT_GT(colours.size(), 50u) << "a blank or flat picture";
    EXPECT_EQ(seeThrough, 0) << "every pixel opaque";
    // The top of the picture is sky, bar a limb or a prop reaching into it.
    int topSky = 0, topPixels = 0;
    for (int x = 0; x < image.width; x += 3, ++topPixels)
        topSky += Between(image.At(x, 4), look.horizonColor, look.skyColor, 0.03f);
    if (GetParam().skyOnTop) {
        EXPECT_GT(topSky, topPixels / 2) << "of " << topPixels << " pixels along the top";
    }
    // Something stands in the middle of the view: the ledge and the character on it.
    EXPECT_GT(middleNotSky, 500) << "nothing drawn in the middle";
    EXPECT_GT(notSky, 2000);
}

INSTANTIATE_TEST_SUITE_P(Paths, ScreenshotTest,
                         // No consent form: it would hold the lobby behind the loading screen.
                         ::testing::Values(Shot{"DesktopGl", "--at 8 --ads none", "(Core Profile)", true},
                                           Shot{"GlEs", "--at 8 --gles --ads none", "OpenGL ES", true},
                                           Shot{"DuringABotRound", "--at 16 --autoplay 1", "(Core Profile)", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenshotSeriesTest, APictureEveryIntervalOfFrameTimeNumberedInOrder) {
    TempDir data;
    TempDir shots;
    ProgramResult run = RunProgram("--headless --seed 1 --data-dir '" + data.path + "' --screenshots '" +
                                       shots.path + "' --every 0.5 --run-seconds 1.6",
                                   300);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : {"bonefall-0001.png", "bonefall-0002.png", "bonefall-0003.png"}) {
        Image image;
        ASSERT_TRUE(Load(shots.File(name), image)) << name;
        EXPECT_EQ(image.width, 540) << name;
        EXPECT_EQ(image.height, 960) << name;
    }
    // 0.5, 1.0 and 1.5 s: the run ends at 1.6 s, before a fourth.
    EXPECT_FALSE(std::filesystem::exists(shots.File("bonefall-0004.png")));
    EXPECT_NE(run.out.find("\"seconds\":1.5}"), std::string::npos) << run.out;
}

}  // namespace
