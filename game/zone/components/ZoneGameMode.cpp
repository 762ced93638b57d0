/*
 * Shows one zone at a time: ShowZone tears down the zone already shown, builds the new one from
 * its definition's template and hands it to the camera, and HideZone takes both steps back. Awake
 * has to fetch the zone manager first, since CreateZone fails without it. The old zone goes before
 * the new one is tried, so a failed showing leaves no zone at all.
 */
#include "game/zone/components/ZoneGameMode.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "framework/services/ServiceContainer.h"
#include "game/zone/managers/ReturnIncomeService.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::Zone::Components {

void ZoneGameMode::Awake() {
    zoneManager_ = Framework::Services::ServiceContainer::Get<Managers::ZoneManager>();
}

bool ZoneGameMode::CreateZone(std::int32_t zoneId) {
    const auto* definition = zoneManager_ ? zoneManager_->FindZoneDefinition(zoneId) : nullptr;
    if (definition == nullptr)
        return false;
    const Engine::Template* prefab = definition->zonePrefab.Get();
    Engine::GameObject* root = prefab != nullptr ? Engine::Instantiate(world(), *prefab) : nullptr;
    ZoneComponent* zone = root != nullptr ? root->GetComponent<ZoneComponent>() : nullptr;
    if (zone == nullptr) {
        // The definition must name a template whose root is a zone; without one nothing can be shown.
        Engine::Log::Warning("Zone {0} has no template with a ZoneComponent", zoneId);
        // Instantiate has already made the object, so a root that turns out to be no zone is
        // destroyed again instead of staying in the world.
        if (root != nullptr)
            world().Destroy(*root);
        return false;
    }
    zone->SetZoneId(zoneId);
    zoneComponent_ = zone;
    return true;
}

bool ZoneGameMode::ShowZone(std::int32_t zoneId) {
    if (zoneComponent_)
        HideZone();
    if (!CreateZone(zoneId))
        return false;
    if (ZoneCameraComponent* camera = zoneCamera_.Get()) {
        camera->SetZone(zoneComponent_.Get());
        camera->gameObject().SetActive(true);
    }
    return true;
}

void ZoneGameMode::Deactivate() {
    GameModeBehaviour::Deactivate();
    HideZone();
}

void ZoneGameMode::OnApplicationPause(bool paused) {
    if (!paused && isActive())
        CheckIdleIncomeReturn();
}

void ZoneGameMode::CheckIdleIncomeReturn() {
    // The service is optional: without one, a resume offers nothing.
    if (auto* idleIncome = Framework::Services::ServiceContainer::Get<Managers::ReturnIncomeService>())
        idleIncome->CheckReturn();
}

void ZoneGameMode::HideZone() {
    if (ZoneCameraComponent* camera = zoneCamera_.Get()) {
        // The camera lets go before the zone is destroyed; its area bounds are then empty and its
        // remembered clamp is dropped.
        camera->SetZone(nullptr);
        camera->gameObject().SetActive(false);
    }
    DestroyZone();
}

void ZoneGameMode::DestroyZone() {
    if (ZoneComponent* zone = zoneComponent_.Get())
        world().Destroy(zone->gameObject());
    // Cleared here so that zoneComponent() is null at once, whenever the world removes the object.
    zoneComponent_.Reset();
}

APIARY_REGISTER_COMPONENT(ZoneGameMode);

}  // namespace Modules::Game::Zone::Components
