#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "framework/services/ServiceBehaviour.h"
#include "framework/ui/screens/ScreenBehaviour.h"

namespace Modules::Framework::UI::Screens {

// Shows exactly one screen at a time. Screens are made from their templates on first use and kept.
class ScreenManager : public Services::ServiceBehaviour {
public:
    std::vector<Engine::AssetRef<Engine::Template>> prefabs;

    void Show(const std::string& screenId, const ScreenArgs* args = nullptr);
    void Hide(const std::string& screenId);
    ScreenBehaviour* Create(const std::string& screenId);
    ScreenBehaviour* Find(const std::string& screenId) const;
    template <class T>
    T* Find(const std::string& screenId) const {
        return dynamic_cast<T*>(Find(screenId));
    }
    const Engine::Template* FindPrefab(const std::string& screenId) const;
    // The screens made so far, in the order they were made.
    std::vector<ScreenBehaviour*> screens() const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("prefabs", prefabs);
    }

private:
    std::vector<Engine::Ref<ScreenBehaviour>> screens_;
};

}  // namespace Modules::Framework::UI::Screens
