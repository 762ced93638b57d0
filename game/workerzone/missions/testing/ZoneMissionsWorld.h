#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "game/workerzone/dataobjects/BaseDefinition.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/missions/components/ZoneMissionRewardComponent.h"
#include "game/workerzone/missions/dataobjects/ZoneMissionDefinitions.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"
#include "game/workerzone/testing/BuildingsWorld.h"

namespace Modules::Game::WorkerZone::Missions::Testing {

namespace Missions = WorkerZone::DataObjects::Missions;

// The meadow and the heath of BuildingsWorld with bees and a hive that can be bought and upgraded, and the
// zone-mission manager with its reward component over these chains:
// - zone 2: 20 buy 2 workers (5 of currency 1), 21 unlock a generator (7 of currency 2), 22 a generator at
//   level 3 (11 of 1), 23 one storage unlocked (13 of 1), 25 a storage at level 2 (17 of 1), 26 workers at
//   level 2 (19 of 1);
// - zone 3: 30 unlock a generator (23 of 2).
// Workers (type 0, currency 1) cost 10 each; the hive (type 0, currency 1) 50 per level. Services are made
// by Start(), so a test can prepare the save first.
class ZoneMissionsWorld {
public:
    ZoneMissionsWorld() {
        WorkerZone::DataObjects::WorkerDefinitions bees;
        WorkerZone::DataObjects::WorkerDefinition bee;
        bee.currencyId = 1;
        bee.levels = {{1, 1, 5, 4, 0, 0}, {2, 1.5, 8, 4.5, 0, 0}};
        for (int n = 0; n < 6; ++n) bee.costs.push_back({n, 10});
        bees.workerDefinitions.push_back(bee);
        Engine::Assets::SetDefinition("workers", bees);

        auto hive = std::make_shared<WorkerZone::DataObjects::BaseDefinition>();
        hive->currencyIdCosts = 1;
        hive->levels = {{1, 0, 0}, {2, 0, 50}, {3, 0, 50}};
        using WorkerZone::DataObjects::BuildingDefinition;
        Engine::Assets::SetDefinition<BuildingDefinition>("b/hive",
                                                          std::shared_ptr<BuildingDefinition>(hive));
        WorkerZone::DataObjects::BuildingDefinitions buildings;
        for (const char* name : {"b/clover", "b/thistle", "b/jar", "b/cell", "b/hive"})
            buildings.buildingDefinitions.emplace_back(name);
        Engine::Assets::SetDefinition("buildings", buildings);
        for (const char* zone : {"zone2", "zone3"}) {
            const auto* authored = dynamic_cast<const WorkerZone::DataObjects::WorkerZoneDefinition*>(
                Engine::Assets::GetDefinition<Zone::DataObjects::ZoneDefinition>(zone));
            auto withBees = std::make_shared<WorkerZone::DataObjects::WorkerZoneDefinition>(*authored);
            withBees->maxWorkers = 6;
            Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>(zone, withBees);
        }

        Missions::ZoneMissionDefinitions chains;
        chains.zoneMissionCatalogues.push_back(
            Catalogue(2, {Make<Missions::ReachWorkerAmountZoneMissionDefinition>(
                              20, 1, 5, &Missions::ReachWorkerAmountZoneMissionDefinition::amount, 2),
                          Make<Missions::UnlockGeneratorZoneMissionDefinition>(21, 2, 7),
                          Make<Missions::ReachGeneratorLevelMissionDefinition>(
                              22, 1, 11, &Missions::ReachGeneratorLevelMissionDefinition::level, 3),
                          Make<Missions::ReachStorageAmountZoneMissionDefinition>(
                              23, 1, 13, &Missions::ReachStorageAmountZoneMissionDefinition::amount, 1),
                          Make<Missions::ReachStorageLevelZoneMissionDefinition>(
                              25, 1, 17, &Missions::ReachStorageLevelZoneMissionDefinition::level, 2),
                          Make<Missions::ReachWorkerLevelZoneMissionDefinition>(
                              26, 1, 19, &Missions::ReachWorkerLevelZoneMissionDefinition::level, 2)}));
        chains.zoneMissionCatalogues.push_back(
            Catalogue(3, {Make<Missions::UnlockGeneratorZoneMissionDefinition>(30, 2, 23)}));
        Engine::Assets::SetDefinition("zonemissions", chains);
    }

    // The services in the order of the game's list; the missions start with the next frame.
    void Start() {
        buildings.Start();
        buildings.workers->workerDefinitions =
            Engine::AssetRef<WorkerZone::DataObjects::WorkerDefinitions>("workers");
        bases = &game().AddService<WorkerZone::Managers::BaseManager>("Bases");
        missions = &game().AddService<Managers::ZoneMissionManager>("ZoneMissions", [](auto& m) {
            m.zoneMissionDefinitions = Engine::AssetRef<Missions::ZoneMissionDefinitions>("zonemissions");
            m.gameObject().template AddComponent<Components::ZoneMissionRewardComponent>();
        });
        buildings.SetBalance(1, 1e6);
        buildings.SetBalance(2, 1e6);
    }

    Game::Testing::ServiceWorld& game() { return buildings.game; }
    WorkerZone::DataObjects::ZoneMissionDataCollection& Missions(std::int32_t zoneId) const {
        return buildings.zone(zoneId).missions;
    }

    WorkerZone::Testing::BuildingsWorld buildings;
    WorkerZone::Managers::BaseManager* bases = nullptr;
    Managers::ZoneMissionManager* missions = nullptr;

private:
    // A mission of kind T registered under "m/<id>"; `field` (a goal number of the kind) is set to `number`.
    template <class T>
    static std::string Make(std::int32_t id, std::int32_t currencyId, double reward,
                            std::int32_t T::*field = nullptr, std::int32_t number = 0) {
        auto d = std::make_shared<T>();
        d->zoneMissionId = id;
        d->label = "mission_" + std::to_string(id);
        d->currencyId = currencyId;
        d->reward = reward;
        if (field != nullptr)
            (*d).*field = number;
        const std::string name = "m/" + std::to_string(id);
        Engine::Assets::SetDefinition<Missions::ZoneMissionDefinition>(
            name, std::shared_ptr<Missions::ZoneMissionDefinition>(d));
        return name;
    }
    static Missions::ZoneMissionCatalogue Catalogue(std::int32_t zoneId,
                                                    const std::vector<std::string>& names) {
        Missions::ZoneMissionCatalogue c;
        c.zoneId = zoneId;
        for (const auto& n : names) c.zoneMissionDefinitions.emplace_back(n);
        return c;
    }
};

}  // namespace Modules::Game::WorkerZone::Missions::Testing
