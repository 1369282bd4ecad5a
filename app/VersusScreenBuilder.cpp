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

constexpr int kRows = 7;  // the player and up to six opponents

// Null when there is no such child, and callers then leave out the piece that depends on it.
// Renaming a panel or element in its own builder therefore drops the versus part without an error.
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

// The standings in a card like the tallies' it takes the place of: a ribbon, who broke most, and a
// line each, the player's lit in gold. The result's title says the player's place.
void BuildResult(eng::SceneObject& panel) {
    eng::Image* card = Card(panel, "VersusBoard", {980, 700}, {0, 290});
    if (auto* win = panel.GetComponent<PanelGameWin>()) PopIn(*win, card->Owner());
    eng::SceneObject& object = card->Owner();
    auto* board = object.AddComponent<UIVersusBoard>();
    eng::SceneObject* content = Child(object, "Content");
    eng::RectTransform::Of(*content).FillParent();
    board->_content = content;
    Ribbon(*content, "Header", "STANDINGS", 700, {0, 350}, kPurple);
    eng::Text* leader = Ink(*content, "Leader", "", 52, {860, 70}, {0, 236});
    leader->color = kPurple;
    board->_tmpLeader = leader;
    for (int i = 0; i < kRows; ++i) {
        const float y = 156.0f - 68.0f * static_cast<float>(i);
        eng::SceneObject* line = Child(*content, "Line" + std::to_string(i));
        Place(*line, {820, 60}, {0, y});
        board->_lines.emplace_back(line);
        Picture(*line, "RowBack", "tile", {820, 60}, {0, 0}, {0.90f, 0.88f, 0.86f, 1.0f});
        eng::Image* mark = Picture(*line, "You", "tile", {820, 60}, {0, 0}, kGold);
        board->_playerMarks.emplace_back(&mark->Owner());
        eng::Text* row = Ink(*line, "Row" + std::to_string(i), "", 44, {780, 56}, {0, 2});
        board->_tmpRows.emplace_back(row);
    }
    if (eng::SceneObject* title = Named(panel, "Title")) board->_tmpTitle = title->GetComponent<eng::Text>();
    if (eng::SceneObject* breaks = Named(panel, "Breaks")) board->_normalOnly.emplace_back(breaks);
}

}  // namespace

void VersusScreenBuilder::Build(eng::SceneObject& uiRoot) {
    if (eng::SceneObject* home = Named(uiRoot, "PanelHome")) BuildHome(*home);
    if (eng::SceneObject* win = Named(uiRoot, "PanelGameWin")) BuildResult(*win);
}
