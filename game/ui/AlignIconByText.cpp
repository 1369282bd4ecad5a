/*
 * Places the icon from the number of characters, not from measured glyph widths, so _spaceOneText
 * has to suit the label's font and size.
 */
#include "game/ui/AlignIconByText.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

// "é" in UTF-8 is the bytes C3 A9; A9 masked with C0 gives 80 and is skipped, so the count is 1.
int AlignIconByText::CharacterCount(const std::string& str) {
    int count = 0;
    for (char c : str)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;  // skip UTF-8 continuation bytes
    return count;
}

void AlignIconByText::SetText(const std::string& str) {
    if (eng::Text* label = _tmp.Get()) label->text = str;
    if (eng::Transform* icon = _icon.Get()) {
        glm::vec3 p = icon->LocalPosition();
        // With _offsetStart 10 and _spaceOneText 8, the text "100" puts the icon at 10 + 8 * 3 =
        // 34.
        p.x = _offsetStart + _spaceOneText * static_cast<float>(CharacterCount(str));
        icon->SetLocalPosition(p);
    }
}

void AlignIconByText::Test() {
    // Here the argument is the label's own string; assigning it to itself changes nothing, and the
    // icon is placed anew.
    if (eng::Text* label = _tmp.Get()) SetText(label->text);
}
