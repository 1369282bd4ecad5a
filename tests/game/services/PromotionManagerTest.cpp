// Cross promotion: the picture downloaded from a file or an http server, drawn as a button in its
// corner while promotion is on, and a tap that opens the promoted app's web address.
#include "fixtures/LocalHttpServer.h"
#include "fixtures/TempDir.h"
#include "fixtures/TestScene.h"

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/LocalImageDownload.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "game/services/PromotionManager.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

namespace {

// Makes a real PNG in memory, with every colour and alpha byte at 200, so that tests need no
// picture file of their own.
std::string PngBytes(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 200);
    std::string bytes;
    // The library takes a plain function pointer, so the lambda cannot capture; the output string
    // travels through the context argument instead. The last argument is the length of a row in
    // bytes, four for each pixel.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
        },
        &bytes, width, height, 4, pixels.data(), width * 4);
    return bytes;
}

// A scene with just enough around the manager to test it: local image downloads, analytics written
// to a file, and a canvas with the button and picture that the manager drives.
struct Promotion {
    Promotion() : scene(Options(data)) {
        eng::ServiceHub& hub = scene->GetServices();
        // Set before the image and analytics services are built on the same dispatcher.
        hub.Dispatcher().SetDeterministic(true);
        hub.SetImages(std::make_unique<eng::LocalImageDownload>(hub.Dispatcher()));
        hub.SetAnalytics(
            std::make_unique<eng::FileAnalytics>(hub.Dispatcher(), data.File("analytics.jsonl")));
        eng::SceneObject* canvas = scene.Create("Canvas");
        // Constant pixel size keeps interface units equal to screen pixels, so positions can be
        // checked as plain numbers.
        canvas->AddComponent<eng::Canvas>()->scaleMode = eng::Canvas::ScaleMode::ConstantPixelSize;
        eng::SceneObject* object = eng::SceneObject::Create("CrossPromotion", &canvas->GetTransform());
        auto* image = object->AddComponent<eng::RawImage>();
        auto* button = object->AddComponent<eng::Button>();
        // The button starts inactive, so it can only be seen if the manager turns it on.
        object->SetActive(false);
        promo = scene.Create("PromotionManager")->AddComponent<PromotionManager>();
        promo->_button = button;
        promo->_image = image;
        // The first frame runs after the button and image are assigned, so the manager never
        // updates without them.
        scene->RunFrames(1);
    }
    static eng::RuntimeOptions Options(const TempDir& data) {
        eng::RuntimeOptions options;
        options.persistentDataPath = data.path;
        return options;
    }
    bool Drawn() { return promo->ButtonShown(); }
    // Declared before the scene because members are built in this order: the scene's options need
    // the folder's path. The folder also outlives the scene, which writes into it.
    TempDir data;
    TestScene scene;
    PromotionManager* promo = nullptr;
};

TEST(PromotionManagerTest, TheButtonSitsTenPixelsInFromItsCorner) {
    const glm::vec2 screen(1080, 1920), size(200, 100);
    // Positions count from the top-left with y downwards. On the far sides the size and the 10
    // pixel margin are taken off: x is 1080 - 200 - 10 = 870 and y is 1920 - 100 - 10 = 1810.
    EXPECT_EQ(PromotionManager::TopLeft(CrossPromotionPosition::TopLeft, screen, size), glm::vec2(10, 10));
    EXPECT_EQ(PromotionManager::TopLeft(CrossPromotionPosition::BottomLeft, screen, size),
              glm::vec2(10, 1810));
    EXPECT_EQ(PromotionManager::TopLeft(CrossPromotionPosition::TopRight, screen, size), glm::vec2(870, 10));
    EXPECT_EQ(PromotionManager::TopLeft(CrossPromotionPosition::BottomRight, screen, size),
              glm::vec2(870, 1810));
    // A value outside the enum falls back to the very corner, without the margin.
    EXPECT_EQ(PromotionManager::TopLeft(static_cast<CrossPromotionPosition>(7), screen, size),
              glm::vec2(0, 0));
}

TEST(PromotionManagerTest, WithAnEmptyClickAddressNothingIsDownloadedOrDrawn) {
    Promotion p;
    ASSERT_TRUE(eng::WriteFileAtomic(p.data.File("promo.png"), PngBytes(4, 4)));
    // The picture is valid and present, so the empty click address is the only reason for nothing
    // to happen.
    p.promo->SetupCrossPromotion("", p.data.File("promo.png"), {200, 100},
                                 CrossPromotionPosition::BottomRight);
    p.promo->ShowPromotion();
    p.scene->RunFor(1.0);
    EXPECT_FALSE(p.promo->TextureLoaded);
    EXPECT_FALSE(p.Drawn());
}

TEST(PromotionManagerTest, ADownloadedPictureIsDrawnWhileOnAndATapOpensThePromotedApp) {
    Promotion p;
    ASSERT_TRUE(eng::WriteFileAtomic(p.data.File("promo.png"), PngBytes(8, 4)));
    p.promo->SetupCrossPromotion("https://example.com/stack-smash", p.data.File("promo.png"), {200, 100},
                                 CrossPromotionPosition::BottomRight);
    // The download starts from the setup call, before promotion is switched on, so the picture can
    // be ready when it is.
    p.scene->RunFor(0.5);
    ASSERT_TRUE(p.promo->TextureLoaded);
    EXPECT_EQ(p.promo->TextureLoaded->width, 8);
    EXPECT_FALSE(p.Drawn()) << "promotion is off until shown";
    p.promo->ShowPromotion();
    p.scene->RunFrames(2);  // placed in one interface pass, laid out in the next frame
    ASSERT_TRUE(p.Drawn());
    eng::RectTransform& rect = eng::RectTransform::Of(p.promo->_button->Owner());
    glm::vec2 centre = rect.ScreenCenter();
    // (870, 1810) from the top-left, 200 by 100: centred at (970, 1920 - 1860) from the bottom-left.
    EXPECT_NEAR(centre.x, 970.0f, 0.5f);
    EXPECT_NEAR(centre.y, 60.0f, 0.5f);
    EXPECT_EQ(p.promo->_image->texture, PromotionManager::kTextureName);
    EXPECT_EQ(p.promo->_image->picture, p.promo->TextureLoaded) << "the button shows the picture";

    eng::UiQuery::Click(*p.promo->_button);
    p.scene->RunFrames(3);
    ASSERT_EQ(eng::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(eng::Application::OpenedUrls().back(), "https://example.com/stack-smash");
    std::string events;
    eng::ReadWholeFile(p.data.File("analytics.jsonl"), events);
    EXPECT_NE(events.find("\"click_cross_promotion\""), std::string::npos);

    p.promo->HidePromotion();
    p.scene->RunFrames(1);
    EXPECT_FALSE(p.Drawn());
    EXPECT_TRUE(p.promo->TextureLoaded) << "hiding keeps the picture";
}

TEST(PromotionManagerTest, ThePictureComesOverHttpAndOnlyWebAddressesAreOpened) {
    LocalHttpServer server;
    // The answer has to be in place before the setup below, which starts the request.
    server.Answer(200, PngBytes(16, 16));
    Promotion p;
    // An address that is not a web address does not stop the download, unlike an empty one; it is
    // only turned down when the button is tapped.
    p.promo->SetupCrossPromotion("javascript:alert(1)", server.Url("/promo.png"), {120, 120},
                                 CrossPromotionPosition::TopLeft);
    p.promo->ShowPromotion();
    p.scene->RunFor(0.5);
    ASSERT_TRUE(p.promo->TextureLoaded);
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/promo.png"});
    // Calls the handler directly, so the result depends on the address alone and not on whether
    // the button can be hit.
    p.promo->OnClick();
    EXPECT_TRUE(eng::Application::OpenedUrls().empty());
}

TEST(PromotionManagerTest, AFailedDownloadKeepsThePictureThereWas) {
    Promotion p;
    ASSERT_TRUE(eng::WriteFileAtomic(p.data.File("promo.png"), PngBytes(4, 4)));
    ASSERT_TRUE(eng::WriteFileAtomic(p.data.File("broken.png"), "not a picture"));
    p.promo->SetupCrossPromotion("https://example.com/a", p.data.File("promo.png"), {100, 100},
                                 CrossPromotionPosition::TopLeft);
    p.scene->RunFor(0.5);
    auto first = p.promo->TextureLoaded;
    ASSERT_TRUE(first);
    // This file exists but holds no image data, so reading works and decoding is what fails.
    p.promo->SetupCrossPromotion("https://example.com/b", p.data.File("broken.png"), {100, 100},
                                 CrossPromotionPosition::TopLeft);
    p.scene->RunFor(0.5);
    // Compares with the handle kept from the first download: the same picture must still be there,
    // not one loaded again.
    EXPECT_EQ(p.promo->TextureLoaded, first);
}

}  // namespace
