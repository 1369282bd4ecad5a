// What the UI hands the GPU, read without one: quads in hierarchy order, sliced and filled images,
// faded groups, masks, render textures and text glyphs with their shadows.
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "engine/core/World.h"
#include "engine/render/SdfFont.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UiListBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace {

// Each test or case makes a fixture of its own, so the builder, the atlas and the batch start
// fresh. Build refills the one batch member and returns a reference to it, so a reference kept
// from an earlier call shows the newest build.
struct UiFixture {
    UiFixture() {
        eng::SpriteCanvas square(64, 64);
        // A shape function that returns a negative distance everywhere counts each pixel as
        // inside, so the whole square is painted white.
        square.Draw([](glm::vec2) { return -1.0f; }, glm::vec4(1.0f));
        atlas.Add("square", square);
        // The pixels are the same as those of "square"; only the four 16-pixel borders differ, and
        // the sliced case cuts along them.
        atlas.Add("rounded", square, {16, 16, 16, 16});
        root = scene.Create("Canvas");
        root->AddComponent<eng::Canvas>();
        scene->RunFrames(1);
    }
    eng::Image* Image(const std::string& name, glm::vec2 size, glm::vec2 position,
                      eng::SceneObject* parent = nullptr) {
        // Without a parent the object hangs directly under the canvas. Siblings draw in the order
        // they are created, which the tests on draw order rely on.
        eng::SceneObject* object = eng::SceneObject::Create(name, &(parent ? parent : root)->GetTransform());
        auto* image = object->AddComponent<eng::Image>();
        eng::RectTransform& rect = eng::RectTransform::Of(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return image;
    }
    const eng::UiBatch& Build(const eng::DrawView& view = eng::DrawView{}) {
        builder.Build(scene->GetWorld(), view, atlas, font, lookup, batch);
        return batch;
    }
    // The assertion macro needs a function that returns void. The code point is the single icon
    // taken from the second font; the letters come from the first.
    void LoadFont() {
        std::string error;
        ASSERT_TRUE(font.Load(std::string(BONEFALL_SOURCE_DIR) + "/content/fonts/LeagueSpartan-Black.otf",
                              std::string(BONEFALL_SOURCE_DIR) + "/content/fonts/MaterialDesignIcons.ttf",
                              {0xF40A}, error))
            << error;
    }
    // The screen box of quad i.
    eng::Rect QuadBox(size_t i) const {
        // A quad is four vertices in a row, so quad i owns vertices 4i to 4i + 3. The bounds start
        // inverted, so the first corner replaces both, and the order of the corners does not
        // matter. The caller must keep i below QuadCount(), as nothing here checks it.
        const auto& v = batch.Vertices();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (size_t k = 4 * i; k < 4 * i + 4; ++k) {
            lo = glm::min(lo, glm::vec2(v[k].position));
            hi = glm::max(hi, glm::vec2(v[k].position));
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    TestScene scene;
    eng::SceneObject* root = nullptr;
    eng::SpriteAtlas atlas;
    eng::SdfFont font;
    unsigned texture = 0;
    // The lambda reads the texture member at the time of the call, so a test can change it between
    // two builds. It holds the fixture's this pointer, so the fixture has to stay where it was
    // built. The result 0 means that no texture is behind the name.
    eng::UiListBuilder::TextureLookup lookup = [this](const eng::RawImage& raw) {
        return raw.texture == "cam" ? texture : 0u;
    };
    eng::UiListBuilder builder;
    eng::UiBatch batch;
};

// The canvas is the 1080x1920 screen; its centre is (540, 960).
TEST(UiListBuilderTest, ImagesBecomeQuadsByKind) {
    struct Case {
        const char* what;
        eng::Image::Type type;
        eng::Image::FillMethod method;
        float fill;
        size_t quads;
        eng::Rect box;  // of the first quad
    };
    // The image is 200 by 100 about (540, 960), so its lower left corner is (440, 910). The y axis
    // points up: a quarter filled from the bottom keeps y at 910 and is 100 * 0.25 = 25 high. For
    // the sliced image the first quad is the 16 by 16 corner piece.
    const Case cases[] = {
        {"whole",
         eng::Image::Type::Simple,
         eng::Image::FillMethod::Horizontal,
         1.0f,
         1,
         {440, 910, 200, 100}},
        {"sliced into nine",
         eng::Image::Type::Sliced,
         eng::Image::FillMethod::Horizontal,
         1.0f,
         9,
         {440, 910, 16, 16}},
        {"half filled from the left",
         eng::Image::Type::Filled,
         eng::Image::FillMethod::Horizontal,
         0.5f,
         1,
         {440, 910, 100, 100}},
        {"a quarter filled from the bottom",
         eng::Image::Type::Filled,
         eng::Image::FillMethod::Vertical,
         0.25f,
         1,
         {440, 910, 200, 25}},
        {"empty", eng::Image::Type::Filled, eng::Image::FillMethod::Horizontal, 0.0f, 0, {}},
    };
    for (const Case& c : cases) {
        UiFixture ui;
        eng::Image* image = ui.Image("Box", {200, 100}, {0, 0});
        image->sprite = "rounded";
        image->type = c.type;
        image->fillMethod = c.method;
        image->SetFillAmount(c.fill);
        ASSERT_EQ(ui.Build().QuadCount(), c.quads) << c.what;
        // An empty batch has no vertices, so QuadBox(0) would read past their end.
        if (c.quads == 0) continue;
        eng::Rect box = ui.QuadBox(0);
        EXPECT_NEAR(box.x, c.box.x, 0.01f) << c.what;
        EXPECT_NEAR(box.y, c.box.y, 0.01f) << c.what;
        EXPECT_NEAR(box.width, c.box.width, 0.01f) << c.what;
        EXPECT_NEAR(box.height, c.box.height, 0.01f) << c.what;
    }
}

TEST(UiListBuilderTest, ARadialFillCoversOnlyItsShareClockwiseFromTheTop) {
    UiFixture ui;
    eng::Image* image = ui.Image("Dial", {200, 200}, {0, 0});
    image->type = eng::Image::Type::Filled;
    image->fillMethod = eng::Image::FillMethod::Radial360;
    // With origin 2 the sweep is expected to begin at the top, which puts the first quarter turn
    // in the upper right.
    image->fillOrigin = 2;
    image->SetFillAmount(0.25f);
    const eng::UiBatch& batch = ui.Build();
    // This keeps the loop below from passing on an empty batch, and makes quad 0 valid to read.
    ASSERT_GT(batch.QuadCount(), 0u);
    // A quarter turn clockwise from the top is the upper-right quarter.
    for (const eng::UiVertex& v : batch.Vertices()) {
        EXPECT_GE(v.position.x, 540.0f - 0.01f);
        EXPECT_GE(v.position.y, 960.0f - 0.01f);
    }
    // The vertex checks only show that nothing lies left of or below the centre. The union of all
    // quad boxes shows how far the fill reaches: half of 200, so 100 each way.
    eng::Rect box = ui.QuadBox(0);
    for (size_t i = 1; i < batch.QuadCount(); ++i) {
        eng::Rect b = ui.QuadBox(i);
        // The braces compute all four values from the old box before the assignment. Setting x and
        // y first would make the width and height come out wrong.
        box = {std::min(box.x, b.x), std::min(box.y, b.y),
               std::max(box.x + box.width, b.x + b.width) - std::min(box.x, b.x),
               std::max(box.y + box.height, b.y + b.height) - std::min(box.y, b.y)};
    }
    EXPECT_NEAR(box.width, 100.0f, 0.01f);
    EXPECT_NEAR(box.height, 100.0f, 0.01f);
}

TEST(UiListBuilderTest, ChildrenDrawOverParentsFadedByTheirGroupAndHiddenOnesNotAtAll) {
    UiFixture ui;
    eng::Image* panel = ui.Image("Panel", {400, 400}, {0, 0});
    panel->Owner().AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    eng::Image* child = ui.Image("Child", {100, 100}, {50, 0}, &panel->Owner());
    child->color = {1, 0, 0, 1};
    ui.Image("Hidden", {100, 100}, {0, 0}, &panel->Owner())->Owner().SetActive(false);
    const eng::UiBatch& batch = ui.Build();
    ASSERT_EQ(batch.QuadCount(), 2u);
    // The child's left edge is 540 + 50 - 50 = 540, while the panel's is 540 - 200 = 340, so this
    // x tells which of the two came second.
    EXPECT_NEAR(ui.QuadBox(1).x, 540.0f, 0.01f) << "the child after its parent";
    // Vertex 4 is the first corner of the second quad. The packed colour has red in its lowest
    // byte and alpha in its highest. The group's 0.5 scales alpha alone: 0.5 * 255 = 127.5 rounds
    // to 128, while red stays 255.
    const uint32_t colour = batch.Vertices()[4].color;
    EXPECT_EQ(colour & 0xFF, 255u) << "red";
    EXPECT_EQ(colour >> 24, 128u) << "at half the group's alpha";
    EXPECT_EQ(batch.Commands().size(), 1u) << "one draw for both";
}

TEST(UiListBuilderTest, AMissingSpriteDrawsItsColourAfterOneWarning) {
    UiFixture ui;
    ui.Image("Ghost", {100, 100}, {0, 0})->sprite = "no_such_sprite";
    // Clearing first leaves only messages from the two builds below. The sprite is missing in
    // both, so a count of one shows that the builder remembers from build to build what it has
    // warned about.
    eng::Logger::ClearCapture();
    ui.Build();
    const eng::UiBatch& batch = ui.Build();
    ASSERT_EQ(batch.QuadCount(), 1u);
    EXPECT_EQ(batch.Vertices()[0].uv, batch.Vertices()[2].uv) << "the white block's one texel";
    int warnings = 0;
    // Matching on the sprite's name keeps unrelated warnings out of the count.
    for (const eng::LogEntry& entry : eng::Logger::Captured())
        if (entry.type == eng::LogType::Warning && entry.message.find("no_such_sprite") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST(UiListBuilderTest, ARenderTextureGetsADrawOfItsOwnAndAnUnknownOneNothing) {
    UiFixture ui;
    ui.Image("Under", {100, 100}, {0, 0});
    eng::SceneObject* view = eng::SceneObject::Create("View", &ui.root->GetTransform());
    auto* raw = view->AddComponent<eng::RawImage>();
    raw->texture = "cam";
    eng::RectTransform::Of(*view).SetSizeDelta({100, 100});
    ui.Image("Over", {100, 100}, {0, 0});

    // The lookup still returns 0 for "cam", so the raw image adds no quad and only Under and Over
    // remain.
    EXPECT_EQ(ui.Build().QuadCount(), 2u) << "no texture behind the name yet";
    ui.texture = 7;
    const eng::UiBatch& batch = ui.Build();
    ASSERT_EQ(batch.QuadCount(), 3u);
    // Quads can share a command only while texture and clipping stay the same. The texture goes 0,
    // 7, 0 here, and Over must stay on top of View, so Under and Over cannot be joined into one
    // draw.
    ASSERT_EQ(batch.Commands().size(), 3u);
    EXPECT_EQ(batch.Commands()[0].texture, 0u);
    EXPECT_EQ(batch.Commands()[1].texture, 7u);
    EXPECT_EQ(batch.Commands()[2].texture, 0u);
}

TEST(UiListBuilderTest, AMaskClipsWhatItsChildrenDrawToItsRectangle) {
    UiFixture ui;
    eng::Image* list = ui.Image("List", {300, 200}, {0, 0});
    list->Owner().AddComponent<eng::RectMask2D>();
    // The row is centred at y = 960 + 150 = 1110 and spans 1060 to 1160, while the list ends at
    // 960 + 100 = 1060. The row is thus wholly outside the mask and still gets a command: the
    // builder passes the clip rectangle on and does not drop the quad.
    ui.Image("Row", {300, 100}, {0, 150}, &list->Owner());
    ui.Image("After", {10, 10}, {0, 0});
    const eng::UiBatch& batch = ui.Build();
    ASSERT_EQ(batch.Commands().size(), 3u);
    // Command 0 is the list's own image, command 1 the row under the mask and command 2 the
    // sibling. The clip rectangle is the list's box: 540 - 150 = 390 and 960 - 100 = 860, 300 by
    // 200.
    const eng::UiDrawCommand& clipped = batch.Commands()[1];
    EXPECT_TRUE(clipped.clip);
    EXPECT_NEAR(clipped.clipRect.x, 390.0f, 0.01f);
    EXPECT_NEAR(clipped.clipRect.y, 860.0f, 0.01f);
    EXPECT_NEAR(clipped.clipRect.width, 300.0f, 0.01f);
    EXPECT_NEAR(clipped.clipRect.height, 200.0f, 0.01f);
    EXPECT_FALSE(batch.Commands()[2].clip) << "a sibling after the list is not clipped";
}

TEST(UiListBuilderTest, TextIsAShadowUnderEachGlyphThenTheGlyphsInsideTheirRectangle) {
    UiFixture ui;
    std::string error;
    // The font is loaded in the test body so that a failed assertion ends the test here, before
    // any text is built.
    ASSERT_TRUE(ui.font.Load(std::string(BONEFALL_SOURCE_DIR) + "/content/fonts/LeagueSpartan-Black.otf",
                             std::string(BONEFALL_SOURCE_DIR) + "/content/fonts/MaterialDesignIcons.ttf",
                             {0xF40A}, error))
        << error;
    eng::SceneObject* object = eng::SceneObject::Create("Label", &ui.root->GetTransform());
    auto* label = object->AddComponent<eng::Text>();
    // The string holds six characters: four letters, a space and the icon, whose three bytes are
    // the UTF-8 form of code point 0xF40A. The space has no ink and gets no quad, which leaves
    // five glyphs.
    label->text = "PLAY \xEF\x90\x8A";  // a space and the play icon
    label->fontSize = 400;              // far too big: shrunk to fit
    // Centred on the canvas, this label spans x 390 to 690 and y 910 to 1010, the limits used for
    // the glyph middles below.
    eng::RectTransform::Of(*object).SetSizeDelta({300, 100});
    const eng::UiBatch& batch = ui.Build();
    ASSERT_EQ(batch.QuadCount(), 10u) << "five glyphs, each with its shadow";
    // Quads 0 to 4 are the shadows and 5 to 9 the glyphs, so no shadow can cover a neighbouring
    // letter. The lowest byte of params tells the kind, 2 for a shadow and 1 for a glyph; the next
    // byte is above zero when there is an outline.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(batch.Vertices()[4 * i].params & 0xFF, 2u) << "shadows first";
        EXPECT_EQ(batch.Vertices()[4 * (i + 5)].params & 0xFF, 1u);
        EXPECT_GT((batch.Vertices()[4 * (i + 5)].params >> 8) & 0xFF, 0u) << "with an outline";
    }
    // The glyph quads carry the field's margin; their middles lie inside the label.
    for (size_t i = 5; i < 10; ++i) {
        eng::Rect box = ui.QuadBox(i);
        glm::vec2 c = box.Center();
        EXPECT_GT(c.x, 390.0f);
        EXPECT_LT(c.x, 690.0f);
        EXPECT_GT(c.y, 910.0f);
        EXPECT_LT(c.y, 1010.0f);
    }
}

TEST(UiListBuilderTest, WorldTextIsOutlinedGlyphsInItsObjectsPlaneAroundItsPosition) {
    struct Case {
        const char* what;
        const char* text;
        bool active;
        bool camera;
        size_t quads;
    };
    const Case cases[] = {
        {"a label", "AB", true, true, 2},
        {"switched off", "AB", false, true, 0},
        {"empty", "", true, true, 0},
        {"a view without a camera", "AB", true, false, 0},
    };
    // The position is off the origin and the turn is about a tilted axis, so glyphs laid out in a
    // world plane or about the origin would fail the checks below.
    const glm::vec3 position(10.0f, 5.0f, -3.0f);
    const glm::quat turn = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)));
    for (const Case& c : cases) {
        UiFixture ui;
        ui.LoadFont();
        // The holder has no parent, so this text lives in the world and not under the canvas. The
        // label is its child and must take position, rotation and scale from it.
        eng::SceneObject* holder = eng::SceneObject::Create("Tag");
        holder->GetTransform().SetPosition(position);
        holder->GetTransform().SetRotation(turn);
        holder->GetTransform().SetLocalScale(glm::vec3(2.0f));
        eng::SceneObject* object = eng::SceneObject::Create("Label", &holder->GetTransform());
        auto* mesh = object->AddComponent<eng::TextMesh>();
        mesh->text = c.text;
        mesh->characterSize = 0.5f;
        mesh->color = {1.0f, 0.95f, 0.4f, 1.0f};
        // The parent is switched off, not the label itself, so the builder has to respect the
        // state of the whole hierarchy.
        holder->SetActive(c.active);
        eng::DrawView view;
        view.hasCamera = c.camera;
        const eng::UiBatch& batch = ui.Build(view);
        ASSERT_EQ(batch.QuadCount(), c.quads) << c.what;
        // The checks below divide by the vertex count and read vertices 0 and 4, so they need a
        // batch that has quads.
        if (c.quads == 0) continue;

        ASSERT_EQ(batch.Commands().size(), 1u) << "one world command for every label";
        EXPECT_TRUE(batch.Commands()[0].world);
        // These are the object's own x and z axes in world space. An offset in the text's plane
        // has no part along the normal, and the part along right tells how far along the line a
        // point lies.
        const glm::vec3 right = turn * glm::vec3(1, 0, 0), normal = turn * glm::vec3(0, 0, 1);
        glm::vec3 sum(0.0f);
        for (const eng::UiVertex& v : batch.Vertices()) {
            EXPECT_NEAR(glm::dot(v.position - position, normal), 0.0f, 1e-4f) << "in the object's plane";
            // A letter size of 0.5 at scale 2 gives about 1 m a letter, so two centred letters
            // reach roughly 1 m to each side. The limit of 2 m leaves room for the margins of the
            // quads.
            EXPECT_LT(glm::length(v.position - position), 2.0f) << "two letters of 0.5 m at twice the size";
            EXPECT_EQ(v.params & 0xFF, 1u) << "distance-field text";
            EXPECT_GT((v.params >> 8) & 0xFF, 0u) << "with an outline";
            EXPECT_EQ(v.color, eng::UiBatch::Pack(mesh->color));
            sum += v.position;
        }
        // The mean of all corners is only near the centre, as the two letters differ in width;
        // hence the wide tolerance.
        glm::vec3 middle = sum / static_cast<float>(batch.Vertices().size());
        EXPECT_LT(glm::length(middle - position), 0.3f) << "centred on its object";
        // Vertices 0 and 4 are the first corners of the two quads, so comparing them measures the
        // step from one letter to the next.
        float a = glm::dot(glm::vec3(ui.batch.Vertices()[0].position) - position, right);
        float b = glm::dot(glm::vec3(ui.batch.Vertices()[4].position) - position, right);
        EXPECT_LT(a, 0.0f) << "A left of the middle along the object's right";
        EXPECT_GT(b, a + 0.4f) << "B after it, its advance scaled";
    }
}

TEST(SdfFontTest, GlyphFieldsAreInsideOnTheInkAndOutsideAroundIt) {
    eng::SdfFont font;
    std::string error;
    // A failed load must return false and say why. The same font object is then loaded again with
    // real files, so a failure must not spoil it for later use.
    EXPECT_FALSE(font.Load("/nonexistent.otf", "/nonexistent.ttf", {}, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    ASSERT_TRUE(font.Load(std::string(BONEFALL_SOURCE_DIR) + "/content/fonts/LeagueSpartan-Black.otf",
                          std::string(BONEFALL_SOURCE_DIR) + "/content/fonts/MaterialDesignIcons.ttf",
                          {0xF4CE}, error))
        << error;
    EXPECT_GT(font.CapHeight(), 0.5f);
    EXPECT_LT(font.CapHeight(), 1.0f);
    ASSERT_NE(font.Find(0xF4CE), nullptr) << "the icon";
    // The code point right after the requested icon is absent, which shows that icons are taken
    // one by one from the list and not as a range.
    EXPECT_EQ(font.Find(0xF4CF), nullptr) << "an icon not asked for";
    for (char c : {'I', 'O', '.'}) {
        const eng::Glyph* g = font.Find(static_cast<uint32_t>(c));
        ASSERT_NE(g, nullptr) << c;
        // Turns a fraction of the glyph's box into one texel of the field, which has one byte per
        // texel. The cast cuts off the fraction, and arguments below 1 keep the texel within the
        // glyph's box.
        auto at = [&](float u, float v) {
            int x = static_cast<int>((g->uvMin.x + (g->uvMax.x - g->uvMin.x) * u) * font.Width());
            int y = static_cast<int>((g->uvMin.y + (g->uvMax.y - g->uvMin.y) * v) * font.Height());
            return font.Pixels()[static_cast<size_t>(y) * font.Width() + x];
        };
        EXPECT_LT(at(0.02f, 0.02f), 16) << c << ": the margin is far outside";
        if (c == 'O')
            EXPECT_LT(at(0.5f, 0.5f), 128) << "the hole of the O";
        else
            EXPECT_GT(at(0.5f, 0.5f), 128) << c << ": the middle is ink";
    }
}

}  // namespace
