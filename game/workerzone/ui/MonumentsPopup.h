#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Template.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/SubmitButton.h"

namespace Modules::Framework::UI::Screens {
class ScreenManager;
}
namespace Modules::Game::WorkerZone::Managers {
class MonumentManager;
}

namespace Modules::Game::WorkerZone::UI {

// "monuments": one row per monument of the zone that research has made available, or, while there is none,
// a panel that sends the player to the city where research is done. It closes as soon as a monument is
// built, so the player sees it rise on the map.
class MonumentsPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    Engine::ObjectRef<Engine::GameObject> content;  // the grid that receives the rows
    Engine::AssetRef<Engine::Template> monumentItemPrefab;
    Engine::ObjectRef<Engine::GameObject> panelMonuments;
    Engine::ObjectRef<Engine::GameObject> panelUnavailable;
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> goToCityButton{Engine::kOptionalRef};

    void Awake() override;
    // Arguments of another kind leave the popup as its template shows it.
    void Init(const Framework::UI::Popups::PopupArgs* args) override;
    // Closes the popup and, when the worker-zone screen is up, goes to the city.
    void GoToCity();

    // Set once Init has accepted its arguments; -1 before.
    std::int32_t zoneId() const { return zoneId_; }

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("content", content);
        v("monumentItemPrefab", monumentItemPrefab);
        v("panelMonuments", panelMonuments);
        v("panelUnavailable", panelUnavailable);
        v("goToCityButton", goToCityButton);
    }

private:
    Engine::Ref<Managers::MonumentManager> monuments_;
    Engine::Ref<Framework::UI::Screens::ScreenManager> screens_;
    std::int32_t zoneId_ = -1;
};

}  // namespace Modules::Game::WorkerZone::UI
