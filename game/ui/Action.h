#pragma once
// A callable with no arguments and no result; an empty one means "no callback".
#include <functional>

using Action = std::function<void()>;
