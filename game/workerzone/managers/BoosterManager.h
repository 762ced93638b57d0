#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/legal/PlayGate.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/basezone/dataobjects/BaseBuildingData.h"
#include "game/basezone/managers/BoosterTechnology.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/workerzone/dataobjects/BoosterData.h"
#include "game/workerzone/dataobjects/BoosterDefinition.h"
#include "game/workerzone/events/BoosterEvents.h"

namespace Modules::Game::WorkerZone::Managers {

class WorkerZoneManager;

// Every worker zone's booster: a stock of charges, each paying a lump sum of the zone's idle income, that
// refills from empty once its Unix-time recharge moment has passed, for every zone whether shown or not.
class BoosterManager : public Framework::Services::ServiceBehaviour, public BaseZone::Managers::BoosterTechnology {
public:
    // The base building whose level is the booster technology of all zones.
    std::int32_t baseBuildingIdBoosterTech = 0;
    Engine::AssetRef<DataObjects::BoosterDefinitions> boosterDefinitions;
    // Game-clock seconds between two recharge checks.
    float updateInterval = 1;

    Engine::Event<Events::BoosterUsageEvent> onBoosterUsage;
    Engine::Event<Events::BoosterEmptyEvent> onBoosterEmpty;
    Engine::Event<Events::BoosterRechargeEvent> onBoosterRecharge;

    // The base buildings and the zone's income per second belong to other managers, connected when the
    // booster wakes (tests connect their own). Without the first the technology level is 0; without the
    // second a charge pays nothing.
    std::function<const BaseZone::DataObjects::BaseBuildingData*(std::int32_t baseBuildingId)>
        findBaseBuildingData;
    std::function<Currency::DataObjects::CurrencyAmount(std::int32_t zoneId)> computeIdleIncomeByZone;

    void Awake() override;
    void Update() override;

    DataObjects::BoosterData* FindBoosterData(std::int32_t zoneId) const;
    const DataObjects::BoosterDefinition* FindBoosterDefinition(std::int32_t boosterType) const;
    const DataObjects::BoosterDefinition* FindBoosterDefinitionByZoneId(std::int32_t zoneId) const;
    std::int32_t GetBoosterTechLevel() const;
    std::int32_t GetNumCharges(std::int32_t zoneId) const;
    // `offsetLevel` lets a popup preview a higher technology level.
    std::int32_t GetMaxCharges(std::int32_t zoneId, std::int32_t offsetLevel = 0) const override;
    double GetBooster(std::int32_t zoneId, std::int32_t offsetLevel = 0) const override;
    // The booster multiple of the zone's idle income per second.
    Currency::DataObjects::CurrencyAmount GetBoosterReward(std::int32_t zoneId,
                                                           std::int32_t offsetLevel = 0) const;
    bool CanUseBooster(std::int32_t zoneId) const;
    // Spends a charge and announces its reward; whoever shows the reward credits it.
    void UseBooster(std::int32_t zoneId);
    // Refills the charges to the maximum of the current technology level.
    void RechargeBooster(std::int32_t zoneId);

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("baseBuildingIdBoosterTech", baseBuildingIdBoosterTech);
        v("boosterDefinitions", boosterDefinitions);
        v("updateInterval", updateInterval);
    }

private:
    // Nothing of the game runs before the player accepted the legal documents.
    Framework::Legal::PlayGate playGate_;
    void SetupBoosterData();
    void RechargeEmptyBoosters();

    Engine::Ref<WorkerZoneManager> workerZoneManager_;
    // Game-clock time of the last recharge check.
    double timeLastUpdate = 0;
};

}  // namespace Modules::Game::WorkerZone::Managers
