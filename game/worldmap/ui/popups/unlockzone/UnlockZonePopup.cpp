/*
 * Fills the unlock popup from a zone's definition and asks the zone manager for the unlock when
 * the button is clicked. Awake must come first, because it fetches the services that Init reads
 * and connects the button. Init stores the zone id, adds the cost rows and enables the button only
 * if the zone can be unlocked at that moment. Unlock then works from the stored id.
 */
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/widgets/ResourceRequiredItem.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorldMap::UI::Popups::UnlockZone {

using Framework::Services::ServiceContainer;

void UnlockZonePopup::Awake() {
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    resources_ = ServiceContainer::Get<Resources::Managers::ResourceManager>();
    zones_ = ServiceContainer::Get<Zone::Managers::ZoneManager>();
    if (auto* button = buttonUnlock.Get())
        button->onClick.Add([this] { Unlock(); }, this);
}

void UnlockZonePopup::Init(const Framework::UI::Popups::PopupArgs* args) {
    // A null pointer and arguments of another type both give null here, and the popup then gets
    // neither an id nor rows.
    const auto* unlockArgs = dynamic_cast<const ShowUnlockZonePopupArgs*>(args);
    if (unlockArgs == nullptr || !zones_)
        return;
    zoneId_ = unlockArgs->zoneId;
    const auto* definition = zones_->FindZoneDefinition(*zoneId_);
    if (definition == nullptr)
        return;

    const Engine::Template* rowTemplate = resourceRequiredItemPrefab.Get();
    Engine::GameObject* panel = resourcePanel.Get();
    for (const auto& required : definition->requiredResources) {
        // Without a template or a panel no row can be built, but the icon and the button below are
        // still set.
        if (rowTemplate == nullptr || panel == nullptr)
            break;
        Engine::GameObject* rowObject = Engine::Instantiate(world(), *rowTemplate, panel);
        auto* row = rowObject != nullptr
                        ? rowObject->GetComponent<Framework::UI::Widgets::ResourceRequiredItem>()
                        : nullptr;
        if (row == nullptr)
            continue;
        // A resource without a definition gets no icon or label from here, but its amounts are
        // still filled in.
        const auto* resource = resources_ ? resources_->FindResourceDefinition(required.resourceId) : nullptr;
        if (resource != nullptr) {
            row->SetIcon(resource->icon);
            row->SetLabel(localization_ ? localization_->GetLoca(resource->name) : resource->name);
        }
        row->SetAmount(resources_ ? resources_->GetAmount(required.resourceId) : 0);
        row->SetAmountRequired(required.amount);
    }
    Engine::Log::Info("Unlock zone popup for zone definition {0} ({1})", definition->zoneId,
                      definition->name);
    if (auto* icon = imageZoneIcon.Get())
        icon->sprite = definition->icon;
    if (auto* button = buttonUnlock.Get())
        button->SetIsEnabled(zones_->CanUnlockZone(*zoneId_));
}

// Hides the popup in either case, also when no zone id was stored and the manager is not asked.
void UnlockZonePopup::Unlock() {
    if (zones_ && zoneId_)
        zones_->UnlockZone(*zoneId_);
    Hide();
}

APIARY_REGISTER_COMPONENT(UnlockZonePopup);

}  // namespace Modules::Game::WorldMap::UI::Popups::UnlockZone
