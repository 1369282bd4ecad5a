// The UI drawn on real frames with no display, on the desktop GL path and on the GL ES path: what a
// player sees of the home screen, the HUD during a fall and the result panel after the landing, at
// the places the canvas puts them, the names standing over the versus opponents, and a downloaded
// cross-promotion picture.
#include "fixtures/TempDir.h"

#include "app/AutoPlayer.h"
#include "app/ContentPaths.h"
#include "app/GameApp.h"
#include "app/GameUiArt.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/npc/NameTag.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/services/VarloBridge.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Draws only the frames a test looks at, so the rest of the run goes at headless speed.
class DrawnWhenAsked : public eng::FrameRenderer {
public:
    explicit DrawnWhenAsked(std::unique_ptr<eng::GlRenderer> inner) : gl(std::move(inner)) {}
    void Render(const eng::World& world) override {
        if (draw) gl->Render(world);
    }
    std::unique_ptr<eng::GlRenderer> gl;
    bool draw = false;
};

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    glm::vec3 At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

// Shares of a rectangle's pixels (screen units of the runtime's screen, origin bottom-left).
struct Census {
    float green = 0, white = 0, dark = 0, light = 0, pale = 0, gold = 0, blue = 0;
    float brightness = 0;  // the mean luminance
};

class DrawnGame {
public:
    explicit DrawnGame(bool gles) {
        AppOptions options;
        options.headless = true;
        options.dataDir = data.path;
        options.seed = 1;
        options.seedSet = true;
        options.gles = gles;
        options.ads = "none";  // no consent form or ad cards over the screens
        app = std::make_unique<GameApp>(options);
        std::string error;
        if (!app->Prepare(error) || !app->OpenWindow(error)) {
            failure = error;
            return;
        }
        // Today's reward taken: its greeting is not over the screens these tests look at.
        runtime().GetPrefs().SetString("TimeClaimDailyReward", runtime().GetWallClock().Now().ToText(' '));
        std::unique_ptr<eng::GlRenderer> gl = eng::GlRenderer::Create(app->GetWindow()->Gles(), error);
        if (!gl || !GameUiArt::Install(gl->Ui(), ContentPaths::Find(), {}, error)) {
            failure = error;
            return;
        }
        gl->SetTarget(kWidth, kHeight, eng::Letterbox::Fit(kWidth, kHeight, 9.0f / 16.0f));
        auto wrapper = std::make_unique<DrawnWhenAsked>(std::move(gl));
        renderer = wrapper.get();
        runtime().SetRenderer(std::move(wrapper));
        app->Boot();
    }
    eng::Runtime& runtime() { return app->GetRuntime(); }

    Frame Draw() {
        renderer->draw = true;
        runtime().Frame(runtime().Options().frameTime);
        renderer->draw = false;
        Frame frame;
        renderer->gl->ReadFrame(frame.rgba, frame.width, frame.height);
        return frame;
    }

    // The screen rectangle of a named UI object, as the canvas laid it out.
    static eng::Rect ScreenRect(eng::SceneObject& object) {
        auto corners = eng::RectTransform::Of(object).GetWorldCorners();
        glm::vec3 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
        glm::vec3 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    eng::SceneObject* Find(const std::string& name) {
        for (const auto& object : runtime().GetWorld().Objects())
            if (object->Name() == name && !object->IsDestroyed() && object->ActiveInHierarchy())
                return object.get();
        return nullptr;
    }

    static Census Count(const Frame& frame, const eng::Rect& r) {
        const float sx = static_cast<float>(kWidth) / 1080.0f, sy = static_cast<float>(kHeight) / 1920.0f;
        int x0 = static_cast<int>(r.x * sx), x1 = static_cast<int>((r.x + r.width) * sx);
        int y0 = kHeight - static_cast<int>((r.y + r.height) * sy), y1 = kHeight - static_cast<int>(r.y * sy);
        Census c;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                glm::vec3 p = frame.At(x, y);
                ++n;
                float lum = 0.3f * p.x + 0.59f * p.y + 0.11f * p.z;
                c.brightness += lum;
                if (p.y > p.x + 0.2f && p.y > p.z + 0.2f) ++c.green;
                if (p.x > 0.92f && p.y > 0.92f && p.z > 0.92f) ++c.white;
                if (lum < 0.25f) ++c.dark;
                if (lum > 0.8f) ++c.light;
                if (lum > 0.7f) ++c.pale;
                if (p.x > 0.8f && p.y > 0.55f && p.z < 0.4f) ++c.gold;
                if (p.z > p.x + 0.25f && p.z > 0.6f) ++c.blue;
            }
        if (n > 0) {
            const auto total = static_cast<float>(n);
            c.green /= total, c.white /= total, c.dark /= total, c.light /= total, c.pale /= total;
            c.gold /= total, c.blue /= total, c.brightness /= total;
        }
        return c;
    }

    TempDir data;
    std::unique_ptr<GameApp> app;
    DrawnWhenAsked* renderer = nullptr;
    std::string failure;
};

bool Falling() {
    GamePlayController* round = GamePlayController::I();
    PlayerController* player = round ? round->PlayerController() : nullptr;
    return player && player->PlayerMovement() && player->PlayerMovement()->IsFall() && GameMaster::I() &&
           GameMaster::I()->TypeStateGame() == TypeStateGame::Playing;
}

// The body has come down on the final plane; the result card is still to come.
bool Landed() {
    GamePlayController* round = GamePlayController::I();
    PlayerController* player = round ? round->PlayerController() : nullptr;
    return player && player->IsEndGame();
}

bool Shown(const char* panel) {
    UIManager* ui = UIManager::I();
    if (!ui) return false;
    for (const std::string& name : ui->ActivePanelNames())
        if (name == panel) return true;
    return false;
}

class UiScreenshotTest : public ::testing::TestWithParam<bool> {};

TEST_P(UiScreenshotTest, HomeFallAndResultShowTheirWidgetsWhereTheCanvasPutsThem) {
    DrawnGame game(GetParam());
    ASSERT_TRUE(game.failure.empty()) << game.failure;
    ASSERT_TRUE(game.renderer->gl->Ui().Font().Loaded());
    eng::Runtime& runtime = game.runtime();
    eng::Logger::ClearCapture();

    // The home screen: the green play button under its white caption with a dark outline.
    // Past the loading screen and the fade from black.
    ASSERT_TRUE(runtime.RunUntil([&] { return Shown("PanelHome") && !game.Find("LoadingScreen"); }, 20.0));
    runtime.RunFor(1.5);
    Frame home = game.Draw();
    ASSERT_EQ(home.width, kWidth);
    eng::SceneObject* play = game.Find("Play");
    ASSERT_NE(play, nullptr);
    Census button = DrawnGame::Count(home, DrawnGame::ScreenRect(*play));
    EXPECT_GT(button.green, 0.45f) << "the play button's fill";
    EXPECT_GT(button.white, 0.03f) << "the caption's letters";
    eng::SceneObject* level = game.Find("LevelBoard");
    ASSERT_NE(level, nullptr);
    Census caption = DrawnGame::Count(home, DrawnGame::ScreenRect(*level));
    EXPECT_GT(caption.white, 0.08f) << "LEVEL 1 in white";
    EXPECT_GT(caption.dark, 0.04f) << "its dark outline";
    EXPECT_GT(caption.blue, 0.15f) << "on the blue ribbon";
    eng::SceneObject* money = game.Find("HomeMoney");
    ASSERT_NE(money, nullptr);
    EXPECT_GT(DrawnGame::Count(home, DrawnGame::ScreenRect(*money)).gold, 0.1f) << "the coin of the counter";

    // The HUD of the fall: the distance in white on its dark pill, the bone figure.
    eng::SceneObject* bot = runtime.GetWorld().CreateObject("AutoPlayer", &runtime.Scenes().Survivors());
    bot->AddComponent<AutoPlayer>()->rounds = 1;
    ASSERT_TRUE(runtime.RunUntil(Falling, 60.0));
    runtime.RunFor(0.5);
    Frame fall = game.Draw();
    eng::SceneObject* metres = game.Find("Metres");
    ASSERT_NE(metres, nullptr);
    Census meter = DrawnGame::Count(fall, DrawnGame::ScreenRect(*metres));
    EXPECT_GT(meter.white, 0.05f) << "the metres left";
    EXPECT_GT(meter.dark, 0.05f);
    eng::SceneObject* figure = game.Find("Silhouette");
    ASSERT_NE(figure, nullptr);
    EXPECT_GT(DrawnGame::Count(fall, DrawnGame::ScreenRect(*figure)).light, 0.08f)
        << "the bones of the figure";
    eng::SceneObject* coins = game.Find("HudCoins");
    ASSERT_NE(coins, nullptr);
    EXPECT_GT(DrawnGame::Count(fall, DrawnGame::ScreenRect(*coins)).gold, 0.1f);

    // After the landing: the light card of broken bones over the darkened game. The game as it lies
    // before the card, to see the shade against: where the body comes to rest decides how bright it is.
    ASSERT_TRUE(runtime.RunUntil([] { return Landed(); }, 120.0));
    Frame landed = game.Draw();
    ASSERT_TRUE(runtime.RunUntil([] { return Shown("PanelGameWin"); }, 120.0));
    runtime.RunFor(0.7);
    Frame result = game.Draw();
    eng::SceneObject* card = game.Find("Breaks");
    ASSERT_NE(card, nullptr);
    EXPECT_GT(DrawnGame::Count(result, DrawnGame::ScreenRect(*card)).pale, 0.55f) << "the card";
    EXPECT_GT(DrawnGame::Count(result, DrawnGame::ScreenRect(*game.Find("Title"))).gold, 0.1f) << "YOU WIN!";
    eng::Rect below{0, 0, 1080, 120};
    EXPECT_LT(DrawnGame::Count(result, below).brightness, 0.8f * DrawnGame::Count(landed, below).brightness)
        << "the shade over the game";
    EXPECT_FALSE(eng::Logger::Contains(eng::LogType::Warning, "UI sprite")) << "every sprite named resolves";
}

// The canvas rectangles around the name tags in view.
std::vector<eng::Rect> TagBoxes(eng::World& world) {
    std::vector<eng::Rect> boxes;
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return boxes;
    for (NameTag* tag : world.FindAllActive<NameTag>()) {
        eng::TextMesh* text = tag->nameText.Get();
        if (!text || text->text.empty()) continue;
        glm::vec3 at = camera->WorldToViewportPoint(text->GetTransform().Position());
        if (at.z <= 1.0f || at.x < 0.1f || at.x > 0.9f || at.y < 0.1f || at.y > 0.9f) continue;
        // Canvas units per metre at the tag's distance.
        float perMetre = 1920.0f / (2.0f * at.z * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
        float halfHeight = 0.6f * text->characterSize * perMetre;
        float halfWidth = 0.28f * text->characterSize * static_cast<float>(text->text.size()) * perMetre;
        boxes.push_back(
            {at.x * 1080.0f - halfWidth, at.y * 1920.0f - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight});
    }
    return boxes;
}

TEST_P(UiScreenshotTest, AVersusOpponentsNameShowsInItsColourWithADarkOutline) {
    DrawnGame game(GetParam());
    ASSERT_TRUE(game.failure.empty()) << game.failure;
    eng::Runtime& runtime = game.runtime();
    ASSERT_TRUE(runtime.RunUntil([&] { return Shown("PanelHome") && !game.Find("LoadingScreen"); }, 20.0));
    runtime.RunFor(0.6);
    ASSERT_TRUE(runtime.RunUntil([] { return eng::UiQuery::FindButton("Versus") != nullptr; }, 5.0));
    eng::UiQuery::Click(*eng::UiQuery::FindButton("Versus"));
    auto ready = [&] {
        GamePlayController* round = GamePlayController::I();
        return round && round->IsLevelPVP() && Shown("PanelHome") && !game.Find("LoadingScreen") &&
               !runtime.GetWorld().FindAllActive<NameTag>().empty();
    };
    ASSERT_TRUE(runtime.RunUntil(ready, 30.0));
    runtime.RunFor(1.0);
    // The opponents stand below the start, out of its view: the camera is held a few metres in front
    // of the first one, on the side the start is, and the tag turns to it.
    eng::Camera* camera = eng::Camera::Main();
    ASSERT_NE(camera, nullptr);
    camera->Owner().GetComponent<eng::CameraBrain>()->SetEnabled(false);
    NameTag* tag = runtime.GetWorld().FindAllActive<NameTag>().front();
    glm::vec3 at = tag->GetTransform().Position(), from = camera->GetTransform().Position();
    glm::vec3 toward = glm::normalize(glm::vec3(from.x - at.x, 0.0f, from.z - at.z));
    camera->GetTransform().SetPosition(at + toward * 5.0f + glm::vec3(0.0f, 0.5f, 0.0f));
    camera->GetTransform().LookAt(at);
    runtime.RunFrames(2);

    Frame tagged = game.Draw();
    std::vector<eng::Rect> boxes = TagBoxes(runtime.GetWorld());
    // The same view with the names blanked: what the letters add.
    std::vector<std::pair<eng::TextMesh*, std::string>> names;
    for (eng::TextMesh* text : runtime.GetWorld().FindAllActive<eng::TextMesh>()) {
        names.emplace_back(text, text->text);
        text->text.clear();
    }
    Frame bare = game.Draw();
    for (auto& [text, name] : names) text->text = name;
    // The letters are drawn in the label's colour, unlit, inside the dark outline.
    const glm::vec3 fill(tag->nameText->color);
    auto filled = [&](const Frame& frame, const eng::Rect& box) {
        float share = 0.0f;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                float cx = (box.x + box.width * (static_cast<float>(x) + 0.5f) / 40.0f) * kWidth / 1080.0f;
                float cy = (box.y + box.height * (static_cast<float>(y) + 0.5f) / 40.0f) * kHeight / 1920.0f;
                glm::vec3 p = frame.At(static_cast<int>(cx), kHeight - 1 - static_cast<int>(cy));
                if (glm::length(p - fill) < 0.12f) share += 1.0f / 1600.0f;
            }
        return share;
    };
    // Some tags may stand behind a shelf: one shown is enough.
    float letters = 0.0f, outline = 0.0f;
    for (const eng::Rect& box : boxes) {
        float added = filled(tagged, box) - filled(bare, box);
        if (added > letters) {
            letters = added;
            outline = DrawnGame::Count(tagged, box).dark - DrawnGame::Count(bare, box).dark;
        }
    }
    EXPECT_GT(letters, 0.08f) << "the letters' fill";
    EXPECT_GT(outline, 0.04f) << "their dark outline";
}

// A 64 by 64 picture: red over blue, its left quarter see-through.
std::string PromotionPng() {
    constexpr int kSide = 64;
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide * kSide * 4));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>((y * kSide + x) * 4)];
            bool top = y < kSide / 2, clear = x < kSide / 4;
            // White where clear: only an alpha that is honoured keeps it from showing.
            p[0] = clear || top ? 255 : 0;
            p[1] = clear ? 255 : 0;
            p[2] = clear || !top ? 255 : 0;
            p[3] = clear ? 0 : 255;
        }
    std::string bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
        },
        &bytes, kSide, kSide, 4, pixels.data(), kSide * 4);
    return bytes;
}

TEST_P(UiScreenshotTest, ACrossPromotionShowsItsDownloadedPictureTheRightWayUpOverTheGame) {
    DrawnGame game(GetParam());
    ASSERT_TRUE(game.failure.empty()) << game.failure;
    eng::Runtime& runtime = game.runtime();
    ASSERT_TRUE(runtime.RunUntil([&] { return Shown("PanelHome") && !game.Find("LoadingScreen"); }, 20.0));
    runtime.RunFor(1.5);
    Frame before = game.Draw();
    ASSERT_TRUE(eng::WriteFileAtomic(game.data.File("promo.png"), PromotionPng()));
    VarloBridge* bridge = VarloBridge::instance.Get();
    ASSERT_NE(bridge, nullptr);
    bridge->SetupCrossPromotion("https://example.com/game", game.data.File("promo.png"), {240, 240},
                                CrossPromotionPosition::BottomLeft);
    bridge->ShowPromotion();
    ASSERT_TRUE(runtime.RunUntil([&] { return game.Find("CrossPromotion") != nullptr; }, 5.0));
    runtime.RunFrames(2);
    Frame shown = game.Draw();

    // The button's box in frame pixels (its canvas counts screen pixels from the bottom-left).
    eng::Rect box = DrawnGame::ScreenRect(*game.Find("CrossPromotion"));
    const float scale = static_cast<float>(kWidth) / static_cast<float>(eng::Screen::width());
    auto at = [&](const Frame& frame, float u, float v) {  // v from the picture's top
        return frame.At(static_cast<int>((box.x + u * box.width) * scale),
                        kHeight - 1 - static_cast<int>((box.y + (1.0f - v) * box.height) * scale));
    };
    for (float u : {0.4f, 0.6f, 0.9f}) {
        EXPECT_GT(at(shown, u, 0.2f).x, 0.9f) << "red on top at " << u;
        EXPECT_LT(at(shown, u, 0.2f).z, 0.1f);
        EXPECT_GT(at(shown, u, 0.8f).z, 0.9f) << "blue below at " << u;
        EXPECT_LT(at(shown, u, 0.8f).x, 0.1f);
    }
    // The see-through quarter shows the game under it, not black.
    for (float v : {0.2f, 0.5f, 0.8f})
        EXPECT_LT(glm::length(at(shown, 0.1f, v) - at(before, 0.1f, v)), 0.1f) << "clear at " << v;
}

INSTANTIATE_TEST_SUITE_P(Paths, UiScreenshotTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("GlEs") : std::string("DesktopGl");
});

}  // namespace
