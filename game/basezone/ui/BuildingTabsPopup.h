#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/TabView.h"
#include "game/basezone/ui/BuildingItem.h"

namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
}

namespace Modules::Game::BaseZone::UI {

// A building's popup with tabs: the building's item on top and, once the building stands, its tabs; before
// that a panel that says what building it would take. It follows the building's changes, so building it
// from the item opens the tabs in place.
class BuildingTabsPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    Engine::ObjectRef<BuildingItem> buildingItem;
    Engine::ObjectRef<Framework::UI::Widgets::TabView> tabView;
    Engine::ObjectRef<Engine::RectTransform> panelUnavailable;

    void Awake() override;
    void UpdateAll();

    // The building of the arguments; -1 before.
    std::int32_t baseBuildingId() const { return baseBuildingId_; }

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("buildingItem", buildingItem);
        v("tabView", tabView);
        v("panelUnavailable", panelUnavailable);
    }

protected:
    // Keeps the building and gives it to the item.
    void SetBuilding(std::int32_t baseBuildingId);

    Engine::Ref<Managers::BaseBuildingManager> buildings_;
    std::int32_t baseBuildingId_ = -1;
};

}  // namespace Modules::Game::BaseZone::UI
