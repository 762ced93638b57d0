/*
 * Keeps a zone marker's label in step with the zone manager: it is drawn once at the start and
 * again whenever an unlock event names the marker's own zone. A click passes the zone id on to
 * ShowZone.
 */
#include "game/worldmap/components/WorldMapWorkerZoneComponent.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorldMap::Components {

void WorldMapWorkerZoneComponent::Start() {
    ResolveManagers();
    if (zoneManager)
        zoneManager->onUnlockZone.Add([this](const Zone::Events::UnlockZoneEvent& e) { OnUnlockZone(e); },
                                      this);
    // Events report only later unlocks, so the state the zone already has is drawn here.
    UpdateHUD();
}

void WorldMapWorkerZoneComponent::UpdateHUD() {
    UI::Widgets::WorldMapZoneHUD* hud = worldMapZoneHUD.Get();
    const auto* definition = zoneManager ? zoneManager->FindZoneDefinition(zoneId) : nullptr;
    // Without a manager the definition is null too, so past this check zoneManager can be
    // dereferenced.
    if (hud == nullptr || definition == nullptr)
        return;
    hud->SetIcon(definition->icon);
    hud->SetLevel(1);
    hud->SetName(ZoneName(zoneId));
    hud->SetUnlocked(zoneManager->IsZoneUnlocked(zoneId));
}

void WorldMapWorkerZoneComponent::OnUnlockZone(const Zone::Events::UnlockZoneEvent& e) {
    if (e.zoneId == zoneId)
        UpdateHUD();
}

void WorldMapWorkerZoneComponent::OnClickInternal(const Engine::PointerEvent&) {
    Engine::Log::Info("show zone");
    ShowZone(zoneId, "workerzone");
}

APIARY_REGISTER_COMPONENT(WorldMapWorkerZoneComponent);

}  // namespace Modules::Game::WorldMap::Components
