#pragma once
// A texture the renderer makes at run time (a second camera's view) drawn in its rectangle.
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

class RawImage : public Graphic {
public:
    // The name of a render texture, e.g. "xray"; a name with no texture behind it draws nothing.
    std::string texture;
};

}  // namespace eng
