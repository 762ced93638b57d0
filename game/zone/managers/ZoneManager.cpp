/*
 * Keeps the lock state of zones in the saved game and sells unlocks for resources. Awake fetches
 * the two managers it depends on and then gives each loaded definition a saved record; from there
 * on the record decides whether a zone is unlocked, while the definition supplies the price.
 * UnlockZone repeats the CanUnlockZone check itself, so callers need not ask first.
 */
#include "game/zone/managers/ZoneManager.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/gamestate/GameStateManager.h"
#include "game/resources/managers/ResourceManager.h"

namespace Modules::Game::Zone::Managers {

using Framework::Services::ServiceContainer;

void ZoneManager::Awake() {
    Engine::Log::Warning("AWAKE ZONEMANAGER");
    gameState_ = ServiceContainer::Get<GameState::Managers::GameStateManager>();
    resources_ = ServiceContainer::Get<Resources::Managers::ResourceManager>();
    // Has to follow the lookup of gameState_, because the records are reached through it and
    // without it nothing is set up.
    SetupZoneData();
}

DataObjects::ZoneDataCollection* ZoneManager::zoneDataCollection() const {
    return gameState_ ? &gameState_->zoneDataCollection() : nullptr;
}

void ZoneManager::SetupZoneData() {
    auto* zones = zoneDataCollection();
    const auto* definitions = zoneDefinitions.Get();
    if (zones == nullptr || definitions == nullptr)
        return;
    for (const auto* d : definitions->All()) {
        // Only missing records are added, so running this again changes nothing: a saved {2,
        // false} stays locked even if the definition of zone 2 now says unlocked.
        if (zones->FindById(d->zoneId) == nullptr)
            zones->Add({d->zoneId, d->unlocked});
    }
}

const DataObjects::ZoneDefinition* ZoneManager::FindZoneDefinition(std::int32_t zoneId) const {
    const auto* definitions = zoneDefinitions.Get();
    return definitions != nullptr ? definitions->FindById(zoneId) : nullptr;
}

DataObjects::ZoneData* ZoneManager::FindZoneDataById(std::int32_t zoneId) const {
    auto* zones = zoneDataCollection();
    return zones != nullptr ? zones->FindById(zoneId) : nullptr;
}

bool ZoneManager::IsZoneUnlocked(std::int32_t zoneId) const {
    const auto* data = FindZoneDataById(zoneId);
    // A zone without a record counts as locked, whatever its definition says.
    return data != nullptr && data->unlocked;
}

bool ZoneManager::CanUnlockZone(std::int32_t zoneId) const {
    const auto* definition = FindZoneDefinition(zoneId);
    if (definition == nullptr)
        return false;
    if (IsZoneUnlocked(zoneId))
        return false;
    if (definition->requiredResources.empty())
        return true;
    // This is only a first test: a price with two rows of 4 passes it with a balance of 5, and the
    // debit in UnlockZone then refuses the total of 8.
    return resources_ && resources_->HasAmounts(definition->requiredResources);
}

void ZoneManager::UnlockZone(std::int32_t zoneId) {
    if (!CanUnlockZone(zoneId))
        return;
    auto* data = FindZoneDataById(zoneId);
    if (data == nullptr)
        return;  // a zone without a saved record cannot be kept unlocked
    const auto* definition = FindZoneDefinition(zoneId);
    // All of the price or none of it: rows of an unknown resource, or rows of one resource that together are
    // more than its balance, take nothing and leave the zone locked.
    if (!resources_->DebitAll(definition->requiredResources))
        return;
    // Set before the event is raised, so a listener that asks IsZoneUnlocked already gets true.
    data->unlocked = true;
    onUnlockZone.Raise(Events::UnlockZoneEvent{zoneId});
}

APIARY_REGISTER_COMPONENT(ZoneManager);

}  // namespace Modules::Game::Zone::Managers
