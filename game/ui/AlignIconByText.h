#pragma once
// Keeps an icon just after a text label, moving it as the text grows or shrinks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Text;
class Transform;
}  // namespace eng

class AlignIconByText : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Text> _tmp;
    eng::Ref<eng::Transform> _icon;  // optional
    float _offsetStart = 0.0f;       // icon x for an empty text, in the icon parent's local units
    float _spaceOneText = 0.0f;      // icon x advance per character

    // Sets the label and moves the icon along x; y and z stay.
    void SetText(const std::string& str);
    // Re-applies the label's current text.
    void Test();

    // Characters, not bytes: a multi-byte letter takes one place on screen.
    static int CharacterCount(const std::string& str);
};
