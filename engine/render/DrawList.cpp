#include "engine/render/DrawList.h"

namespace eng {

void DrawList::Clear() {
    view = DrawView{};
    items.clear();
    _blendUsed = 0;
}

std::vector<glm::vec3>& DrawList::NextBlendBuffer() {
    // Held through pointers so that buffers handed out earlier stay put as the pool grows.
    if (_blendUsed == _blendBuffers.size()) _blendBuffers.push_back(std::make_unique<std::vector<glm::vec3>>());
    return *_blendBuffers[_blendUsed++];
}

}  // namespace eng
