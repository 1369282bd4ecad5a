#pragma once
// Marks a prop as one the camera may switch off while it hides the character (with the tag
// "HideObject").
#include "engine/core/Component.h"

class HideObject : public eng::Component {};
