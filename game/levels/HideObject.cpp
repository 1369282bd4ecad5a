#include "game/levels/HideObject.h"
