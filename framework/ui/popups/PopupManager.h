/*
 * Declares the service that opens popups by id and keeps track of them until their exit ends.
 * Callers use Show and Hide, while the two handlers are driven by the popups' own events. A popup
 * counts as visible from the moment Show lists it, even before it has started.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "framework/services/ServiceBehaviour.h"
#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Framework::UI::Popups {

// Raised inside Show, before the popup has started.
struct ShowPopupEvent {
    std::string popupId;
};
// Raised once the popup has started and its own Show has been called.
struct StartPopupEvent {
    std::string popupId;
};

// Opens popups from their templates, one fresh instance per showing, and destroys each once it has hidden.
class PopupManager : public Services::ServiceBehaviour {
public:
    std::vector<Engine::AssetRef<Engine::Template>> prefabs;

    Engine::Event<ShowPopupEvent> onShowPopup;
    Engine::Event<StartPopupEvent> onStartPopup;

    void Show(const std::string& popupId, const PopupArgs* args = nullptr);
    void Hide(const std::string& popupId);
    void HideAll();
    PopupBehaviour* FindActivePopup() const;
    PopupBehaviour* Find(const std::string& popupId) const;
    // Gives null both when no such popup is open and when it isn't a T.
    template <class T>
    T* Find(const std::string& popupId) const {
        return dynamic_cast<T*>(Find(popupId));
    }
    const Engine::Template* FindPrefab(const std::string& popupId) const;
    bool IsVisible(const std::string& popupId) const { return Find(popupId) != nullptr; }
    bool AllowMultiple(const std::string& popupId) const;
    bool IsAnyPopupVisible() const { return !popups().empty(); }
    // The open popups, oldest first.
    std::vector<PopupBehaviour*> popups() const;

    void OnStartComplete(PopupBehaviour* popup);
    void OnHideComplete(PopupBehaviour* popup);

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("prefabs", prefabs);
    }

private:
    std::unique_ptr<PopupBehaviour> ReadPrefab(const std::string& popupId,
                                               const Engine::Template** found) const;

    // Show appends, which keeps the oldest first. A reference may have gone null, so readers check
    // each one.
    std::vector<Engine::Ref<PopupBehaviour>> popups_;
};

}  // namespace Modules::Framework::UI::Popups
