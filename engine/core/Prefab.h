#pragma once
// A template of scene objects: a function that builds a fresh copy under `parent` (the active scene's
// top level when null) and returns its root. The engine has no generic object clone, so "cloning a
// template" is calling it again.
#include <functional>

namespace eng {

class SceneObject;
class Transform;

using Prefab = std::function<SceneObject*(Transform* parent)>;

}  // namespace eng
