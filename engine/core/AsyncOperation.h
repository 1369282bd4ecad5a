#pragma once
// Progress of a scene load or unload; completes on a later frame than the one it was requested in.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }

    // While false, a load stops at progress 0.9 and its scene is not activated.
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

    // Called once when the operation completes; at once if it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback) {
        if (_done)
            callback(*this);
        else
            _completed.push_back(std::move(callback));
    }

private:
    friend class SceneManager;
    void Complete() {
        _progress = 1.0f;
        _done = true;
        std::vector<std::function<void(AsyncOperation&)>> callbacks;
        callbacks.swap(_completed);
        for (auto& callback : callbacks) callback(*this);
    }

    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace eng
