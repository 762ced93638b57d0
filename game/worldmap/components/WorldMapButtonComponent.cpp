/*
 * Turns pointer events into a press flag and a scale tween, and a finished tap into a game-mode
 * switch or an unlock popup. A press sets pressed_; release, exit and disable clear it and restore
 * the scale, and only a release that still finds it set reaches OnClickInternal. Derived markers
 * have to call ResolveManagers before ShowZone or ZoneName can find a service.
 */
#include "game/worldmap/components/WorldMapButtonComponent.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/worldmap/managers/WorldMapManager.h"
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorldMap::Components {

void WorldMapButtonComponent::OnPointerDown(const Engine::PointerEvent&) {
    pressed_ = true;
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        auto& tweens = Engine::Tweens::Of(world());
        // Ends a tween still running on this transform, so that a quick second press doesn't leave
        // two of them driving the scale.
        tweens.Kill(rect->transform());
        tweens.Scale(rect->transform(), scaleUpFactor, scaleUpDuration);
    }
}

void WorldMapButtonComponent::OnPointerUp(const Engine::PointerEvent& e) {
    // The marker is back at its normal size before the click handler runs, since that may switch
    // the game mode.
    ResetScale();
    // The dispatcher also lets go of a press whose finger has left the marker; that is no tap.
    if (std::exchange(pressed_, false))
        OnClickInternal(e);
}

void WorldMapButtonComponent::OnPointerExit(const Engine::PointerEvent&) {
    pressed_ = false;
    ResetScale();
}

void WorldMapButtonComponent::OnDisable() {
    // Leaving the map with a finger down must not bring the marker back swollen.
    pressed_ = false;
    ResetScale();
}

void WorldMapButtonComponent::ResetScale() {
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        // The tween has to go first, or its next step would overwrite the scale set below. The
        // resting scale is fixed at 1, not remembered from before the press.
        Engine::Tweens::Of(world()).Kill(rect->transform());
        rect->transform().SetLocalScale({1, 1, 1});
    }
}

void WorldMapButtonComponent::ResolveManagers() {
    using Framework::Services::ServiceContainer;
    gameModeManager = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
    localizationManager = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    popupManager = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    worldMapManager = ServiceContainer::Get<Managers::WorldMapManager>();
    zoneManager = ServiceContainer::Get<Zone::Managers::ZoneManager>();
}

void WorldMapButtonComponent::ShowZone(std::int32_t zoneId, const std::string& gameModeId) {
    // A missing zone manager and a missing record both end up as null here and take the same path
    // as a locked zone.
    const Zone::DataObjects::ZoneData* data = zoneManager ? zoneManager->FindZoneDataById(zoneId) : nullptr;
    if (data != nullptr && data->unlocked) {
        // The arguments are a local passed by address, so they are valid only until the call below
        // has returned and this block ends.
        const Zone::DataObjects::ShowZoneGameModeArgs args(zoneId);
        if (gameModeManager)
            gameModeManager->SwitchTo(gameModeId, &args);
        // Returns even without a game mode manager, so an unlocked zone never brings up the unlock
        // popup.
        return;
    }
    const UI::Popups::UnlockZone::ShowUnlockZonePopupArgs args(zoneId);
    if (popupManager)
        popupManager->Show("unlock_zone", &args);
}

std::string WorldMapButtonComponent::ZoneName(std::int32_t zoneId) const {
    const auto* definition = zoneManager ? zoneManager->FindZoneDefinition(zoneId) : nullptr;
    if (definition == nullptr)
        return {};
    // Without a localization manager the definition's name is returned untranslated.
    return localizationManager ? localizationManager->GetLoca(definition->name) : definition->name;
}

APIARY_REGISTER_COMPONENT(WorldMapButtonComponent);

}  // namespace Modules::Game::WorldMap::Components
