#include "engine/ui/Gui.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"

namespace eng {

namespace {

// One pass's record; kept between frames so steady passes reuse its room.
struct GuiState {
    uint64_t runtime = 0;  // its serial: a later runtime may sit at a former one's address
    uint64_t frame = 0;
    size_t used = 0;
    std::vector<Gui::Command> commands;
    // The button a press went down on in an earlier pass: its index in its pass and rectangle.
    int pressedIndex = -1;
    Rect pressedRect;
    int buttonIndex = 0;
};

GuiState& State() {
    static GuiState state;
    return state;
}

// Starts a new pass when the frame or the runtime changed since the last call.
GuiState& Pass() {
    GuiState& s = State();
    Runtime& runtime = Runtime::Require();
    uint64_t frame = runtime.GetWorld().Frame();
    if (s.runtime != runtime.Serial()) {
        s.runtime = runtime.Serial();
        s.pressedIndex = -1;
        s.frame = frame - 1;
    }
    if (s.frame != frame) {
        s.frame = frame;
        s.used = 0;
        s.buttonIndex = 0;
    }
    return s;
}

bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

Gui::Command& Gui::Record(Command::Kind kind, const Rect& rect, const std::string& text,
                          const GuiStyle& style) {
    GuiState& s = Pass();
    if (s.used == s.commands.size()) s.commands.emplace_back();
    Command& c = s.commands[s.used++];
    c.kind = kind;
    c.rect = rect;
    c.text.assign(text);
    c.style = style;
    c.pressed = false;
    return c;
}

void Gui::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
    Record(Command::Kind::Label, rect, text, style);
}

bool Gui::Button(const Rect& rect, const std::string& text, const GuiStyle& style) {
    Command& c = Record(Command::Kind::Button, rect, text, style);
    GuiState& s = State();
    int index = s.buttonIndex++;
    const InputState& input = Runtime::Require().GetInput();
    glm::vec2 p = input.PointerPosition();
    // The input counts from the bottom-left corner, the rectangle from the top-left.
    glm::vec2 topDown(p.x, static_cast<float>(Screen::height()) - p.y);
    Rect hit = rect;
    bool over = hit.Contains(topDown);
    if (input.PointerDown() && over) {
        s.pressedIndex = index;
        s.pressedRect = rect;
    }
    bool mine = s.pressedIndex == index && Same(s.pressedRect, rect);
    c.pressed = mine && input.PointerHeld();
    if (mine && !input.PointerHeld()) {
        s.pressedIndex = -1;
        return over;
    }
    return false;
}

size_t Gui::CommandCount() {
    const GuiState& s = State();
    Runtime* runtime = Runtime::Current();
    if (!runtime || s.runtime != runtime->Serial() || s.frame != runtime->GetWorld().Frame()) return 0;
    return s.used;
}

const Gui::Command& Gui::CommandAt(size_t index) { return State().commands.at(index); }

}  // namespace eng
