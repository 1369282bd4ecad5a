#pragma once
// A small immediate-mode interface for debug overlays. Components call it from OnGUI; what one
// pass records is drawn over every canvas at the end of that frame, and forgotten at the next pass.
// Rectangles are screen pixels measured from the top-left corner, as immediate-mode GUIs count.
//
//   void OnGUI() override {
//       eng::Gui::Label({0, 0, 400, 40}, "60.0fps", style);
//       if (eng::Gui::Button({0, 0, 160, 40}, "Reload")) Reload();
//   }
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace eng {

struct GuiStyle {
    TextAlignment alignment = TextAlignment::TopLeft;
    glm::vec4 color{1.0f};
    float fontSize = 32.0f;  // screen pixels
    bool bold = false;
};

class Gui {
public:
    struct Command {
        enum class Kind { Label, Button };
        Kind kind = Kind::Label;
        Rect rect;  // top-left origin
        std::string text;
        GuiStyle style;
        bool pressed = false;  // a button held down
    };

    static void Label(const Rect& rect, const std::string& text, const GuiStyle& style = {});
    // Draws a button; true in the pass in which a press that began on it is released over it.
    static bool Button(const Rect& rect, const std::string& text, const GuiStyle& style = {});

    // What the current frame's pass recorded, in order; none once a frame went by without a pass.
    static size_t CommandCount();
    static const Command& CommandAt(size_t index);

private:
    static Command& Record(Command::Kind kind, const Rect& rect, const std::string& text,
                           const GuiStyle& style);
};

}  // namespace eng
