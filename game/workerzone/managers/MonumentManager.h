#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/research/dataobjects/ResearchData.h"
#include "game/workerzone/dataobjects/MonumentData.h"
#include "game/workerzone/dataobjects/MonumentDefinition.h"
#include "game/workerzone/dataobjects/WorkerZoneData.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/events/MonumentEvents.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Game::WorkerZone::Managers {

class BuildingManager;
class WorkerZoneManager;
struct PurchaseStep;

// The mood buildings of every worker zone: their records, their purchase, and the zone's mood total, which
// is the sum of the mood of each monument's current level.
class MonumentManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::Event<Events::UpgradeMonumentEvent> onUpgradeMonument;

    // Queens and research belong to other managers; whoever holds both sides connects these. Without
    // them a purchase gives no queen experience and no monument counts as researched.
    std::function<void(std::int32_t zoneId, double experience)> addQueenExperience;
    std::function<const Research::DataObjects::ResearchData*(std::int32_t researchId)> getResearchDataById;

    void Awake() override;

    const DataObjects::MonumentDefinition* FindMonumentDefinition(std::int32_t monumentType) const;
    DataObjects::MonumentData* GetMonumentData(std::int32_t monumentId) const;

    // The zone's queen has reached the monument's queen level.
    bool IsMonumentUnlocked(std::int32_t monumentId) const;
    bool IsMonumentMaxLevel(std::int32_t monumentId) const;
    // The price and queen experience of the next level; (0, 0) and 0 without a record or definition.
    Currency::DataObjects::CurrencyAmount GetMonumentUpgradeCosts(std::int32_t monumentId) const;
    double GetMonumentExperience(std::int32_t monumentId) const;
    // Not at its maximum level and affordable; the queen level is the popup's concern, not this test's.
    bool CanUpgradeMonument(std::int32_t monumentId) const;
    void UpgradeMonument(std::int32_t monumentId);
    // Recomputes the zone's mood total from its monuments and stores it.
    void UpdateMood(std::int32_t zoneId);
    // The monuments of the zone's template, in template order, whose research is done.
    std::vector<std::int32_t> GetResearchedMonumentIds(std::int32_t zoneId) const;

    // The mood shown to the player and read by the workers: the zone's base plus its workers and queen
    // level raised to their exponents, divided by the monuments' total, clamped to [0, 1]. No monument
    // mood at all is a perfectly happy zone.
    static float ComputeMood(const DataObjects::WorkerZoneDefinition& definition, std::int32_t numWorkers,
                             std::int32_t queenLevel, double moodTotal);
    // Workers get the zone's speed and idle-income bonuses only above this mood.
    static constexpr float kMoodBonusThreshold = 0.9f;
    static bool IsMoodBonusActive(float mood) { return mood > kMoodBonusThreshold; }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    void SetupMonumentData();
    DataObjects::WorkerZoneData* FindZoneDataByMonumentId(std::int32_t monumentId) const;
    const DataObjects::MonumentDefinition* FindDefinitionOf(const DataObjects::MonumentData& data) const;
    // The next level, below the table's last one.
    PurchaseStep NextStep(std::int32_t monumentId) const;

    Engine::Ref<BuildingManager> buildingManager_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<WorkerZoneManager> workerZoneManager_;
};

}  // namespace Modules::Game::WorkerZone::Managers
