/*
 * Fills a list with one item for each building record of the zone named in the arguments. Init
 * does the work in one pass and each item then keeps itself current, so the popup subscribes to
 * nothing.
 */
#include "game/basezone/ui/BuildingsPopup.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/basezone/dataobjects/BuildingPopupArgs.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/ui/BuildingItem.h"

namespace Modules::Game::BaseZone::UI {

void BuildingsPopup::Awake() {
    buildings_ = Framework::Services::ServiceContainer::Get<Managers::BaseBuildingManager>();
}

void BuildingsPopup::Init(const Framework::UI::Popups::PopupArgs* args) {
    PopupBehaviour::Init(args);
    const auto* list = dynamic_cast<const DataObjects::BuildingPopupArgs*>(args);
    auto* content = rectTransformContent.Get();
    const Engine::Template* prefab = buildingItemPrefab.Get();
    auto* buildings = buildings_.Get();
    if (list == nullptr || content == nullptr || prefab == nullptr || buildings == nullptr)
        return;
    zoneId_ = list->zoneId;
    const auto* records = buildings->FindBaseBuildings(zoneId_);
    // A zone without records leaves the list empty.
    if (records == nullptr)
        return;
    for (const auto& record : *records) {
        Engine::GameObject* instance = Engine::Instantiate(world(), *prefab, &content->gameObject());
        auto* item = instance != nullptr ? instance->GetComponent<BuildingItem>() : nullptr;
        // An instance without a BuildingItem is destroyed so that no dead row stays in the list,
        // and the remaining records still get theirs.
        if (item == nullptr) {
            if (instance != nullptr)
                world().Destroy(*instance);
            continue;
        }
        // Only the id is passed on; the item looks up the record itself.
        item->SetBaseBuildingId(record.baseBuildingId);
    }
}

APIARY_REGISTER_COMPONENT(BuildingsPopup);

}  // namespace Modules::Game::BaseZone::UI
