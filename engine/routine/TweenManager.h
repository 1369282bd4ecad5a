#pragma once
// Placeholder until the tween system lands.
namespace eng {
class TweenManager {
public:
    void Update(double, double) {}
    void KillAll() {}
};
}  // namespace eng
