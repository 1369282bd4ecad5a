#pragma once
// Finds every panel under the user-interface root once and shows, hides or hands out a panel by its
// class name.
#include "engine/core/Logger.h"
#include "engine/core/TypeName.h"
#include "game/flow/Singleton.h"
#include "game/ui/Action.h"
#include "game/ui/IUIManager.h"
#include "game/ui/PanelBase.h"

#include <map>
#include <string>
#include <vector>

class UIManager : public Singleton<UIManager>, public IUIManager {
public:
    // Registers the single instance, then builds the registry.
    void OnCreate() override;
    void Init();

    template <class T> void Show(Action callBack = nullptr) {
        if (PanelBase* panel = Find(eng::TypeNameOf<T>(), " not register"))
            panel->ActiveMe(std::move(callBack));
    }
    template <class T> void Hide(Action callBack = nullptr) {
        if (PanelBase* panel = Find(eng::TypeNameOf<T>(), "not register"))
            panel->DeActiveMe(std::move(callBack));
    }
    // The registered panel of class T, or none.
    template <class T> T* GetPanel() const {
        auto it = _mapper.find(eng::TypeNameOf<T>());
        return it == _mapper.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }

    // Class names of the registered panels that are active, in registration order.
    std::vector<std::string> ActivePanelNames() const;

private:
    PanelBase* Find(const std::string& key, const char* warning) const;

    std::vector<eng::Ref<PanelBase>> _panelBases;
    std::map<std::string, eng::Ref<PanelBase>> _mapper;
};
