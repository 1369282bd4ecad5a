#pragma once
// Shows and hides panels by their class. Templates cannot be virtual, so this names the contract
// that UIManager keeps rather than declaring it.
//   template <class T> void Show(Action callBack);
//   template <class T> void Hide(Action callBack);
class IUIManager {
public:
    virtual ~IUIManager() = default;
};
