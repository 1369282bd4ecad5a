#include "app/VersusScreenBuilder.h"

#include "app/ScreenKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelGameWin.h"
#include "game/ui/PanelHome.h"
#include "game/ui/UIVersusBoard.h"
#include "game/ui/UIVersusHome.h"

#include <string>

using namespace ScreenKit;

namespace {

const glm::vec4 kPurple{0.55f, 0.30f, 0.80f, 1.0f};
const glm::vec4 kCard{0.15f, 0.17f, 0.22f, 1.0f};
const glm::vec4 kGold{1.0f, 0.85f, 0.10f, 1.0f};
constexpr int kRows = 7;  // the player and up to six opponents

eng::SceneObject* Named(eng::SceneObject& parent, const char* name) {
    eng::Transform* found = parent.GetTransform().Find(name);
    return found ? &found->Owner() : nullptr;
}

void BuildHome(eng::SceneObject& panel) {
    eng::SceneObject* holder = Child(panel, "VersusHome");
    eng::RectTransform::Of(*holder).FillParent();
    auto* home = holder->AddComponent<UIVersusHome>();
    eng::SceneObject* content = Child(*holder, "Content");
    eng::RectTransform::Of(*content).FillParent();
    content->SetActive(false);
    home->_content = content;
    // High on the screen, where the level's ribbon and strip stand on a normal level: clear of the
    // opponents' name tags over their heads.
    eng::Text* title = Label(*content, "Title", "VERSUS", 110, {900, 150}, {0, -190}, {0.5f, 1.0f});
    title->color = kGold;
    home->_tmpRivals = Label(*content, "Rivals", "", 48, {960, 150}, {0, -330}, {0.5f, 1.0f});
    home->_tmpRivals->overflow = eng::Text::Overflow::Wrap;
    // Its handler clicks.
    eng::Button* back = LabelButton(*content, "Back", "BACK", {360, 130}, {-260, 200}, kBlue,
                                    [home] { home->Back_OnClick(); }, {0.5f, 0.0f});
    Silence(*back);
    BackButton(*content, *back);
    for (const char* normal : {"Versus", "LevelRibbon", "LevelBoard", "LevelProgress"})
        if (eng::SceneObject* object = Named(panel, normal)) home->_normalOnly.emplace_back(object);
}

void BuildResult(eng::SceneObject& panel) {
    eng::Image* card = Box(panel, "VersusBoard", {960, 640}, {0, 380}, kCard);
    card->raycastTarget = false;
    eng::SceneObject& object = card->Owner();
    auto* board = object.AddComponent<UIVersusBoard>();
    eng::SceneObject* content = Child(object, "Content");
    eng::RectTransform::Of(*content).FillParent();
    board->_content = content;
    eng::Text* leader = Label(*content, "Leader", "", 64, {900, 100}, {0, 250});
    leader->color = kGold;
    board->_tmpLeader = leader;
    for (int i = 0; i < kRows; ++i) {
        eng::Text* row =
            Label(*content, "Row" + std::to_string(i), "", 50, {800, 66}, {0, 160.0f - 68.0f * i});
        board->_tmpRows.emplace_back(row);
    }
    Box(*content, "Stripe", {960, 12}, {0, -316}, kPurple)->raycastTarget = false;
    if (eng::SceneObject* breaks = Named(panel, "Breaks")) board->_normalOnly.emplace_back(breaks);
}

}  // namespace

void VersusScreenBuilder::Build(eng::SceneObject& uiRoot) {
    if (eng::SceneObject* home = Named(uiRoot, "PanelHome")) BuildHome(*home);
    if (eng::SceneObject* win = Named(uiRoot, "PanelGameWin")) BuildResult(*win);
}
