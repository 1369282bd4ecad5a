/*
 * Recolours the label only when its text has changed since the last look, so a colour set
 * elsewhere stays until the next new word.
 */
#include "app/RatingWordColor.h"

#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

void RatingWordColor::OnLateUpdate() {
    eng::Text* text = label.Get();
    if (!text || text->text == _shown) return;
    _shown = text->text;
    struct Word {
        const char* prefix;
        glm::vec4 fill;
    };
    static const Word words[] = {{"GOOD", {0.45f, 0.95f, 0.30f, 1.0f}},
                                 {"COOL", {0.30f, 0.78f, 1.00f, 1.0f}},
                                 {"GREAT", {1.00f, 0.62f, 0.12f, 1.0f}},
                                 {"EXCELLENT", {1.00f, 0.35f, 0.88f, 1.0f}}};
    // Matches by prefix, so "GREAT!" still counts as GREAT; text matching none keeps its current
    // colours.
    for (const Word& word : words)
        if (_shown.rfind(word.prefix, 0) == 0) {
            text->color = word.fill;
            text->outlineColor = {word.fill.x * 0.3f, word.fill.y * 0.3f, word.fill.z * 0.3f, 1.0f};
            return;
        }
}
