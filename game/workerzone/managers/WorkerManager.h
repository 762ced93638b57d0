#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/workerzone/dataobjects/WorkerData.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"
#include "game/workerzone/events/WorkerEvents.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Game::WorkerZone::Components {
class GeneratorComponent;
}

namespace Modules::Game::WorkerZone::DataObjects {
struct WorkerZoneDefinition;
}

namespace Modules::Game::WorkerZone::Managers {

class WorkerZoneManager;
struct PurchaseStep;

// What the workers need of the zone's queen (a queen's id is its zone's id): her level feeds the mood, and
// buying a worker pays her experience.
class IWorkerQueen {
public:
    virtual ~IWorkerQueen() = default;
    virtual std::int32_t GetQueenLevel(std::int32_t zoneId) const = 0;
    virtual void AddExperience(std::int32_t zoneId, double experience) = 0;
};

// What a worker does with the generators it visits.
class IWorkerTargets {
public:
    virtual ~IWorkerTargets() = default;
    // Unlocked and holding more than 0.01.
    virtual bool IsCollectable(const Components::GeneratorComponent& generator) const = 0;
    // The goods it holds; 0 without a record.
    virtual double GetAmount(const Components::GeneratorComponent& generator) const = 0;
    // Takes at most `amount` and returns what it took.
    virtual double SubtractAmount(Components::GeneratorComponent& generator, double amount) = 0;
    // Keeps, in order, only the collectable ones among generators of zone `zoneId`. A worker's choice asks
    // this of every generator in reach, so targets that can look a whole zone up more cheaply than one by
    // one do it here.
    virtual void KeepCollectable(std::int32_t /*zoneId*/,
                                 std::vector<Components::GeneratorComponent*>& generators) const {
        std::erase_if(generators,
                      [this](const Components::GeneratorComponent* g) { return !IsCollectable(*g); });
    }
};

// The worker bees of every zone: their definitions and saved records, buying them, their shared level and
// working values, the zone's mood, and their deliveries.
class WorkerManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<DataObjects::WorkerDefinitions> workerDefinitions;

    Engine::Event<Events::BuildWorkerEvent> onBuildWorker;
    Engine::Event<Events::SpawnWorkerEvent> onSpawnWorker;
    Engine::Event<Events::UnloadWorkerEvent> onUnloadWorker;

    WorkerManager();
    ~WorkerManager() override;

    void Awake() override;

    const DataObjects::WorkerDefinition* FindWorkerDefinition(std::int32_t workerType) const;
    // The saved worker of that zone, or nothing.
    DataObjects::WorkerData* GetWorkerData(std::int32_t zoneId, std::int32_t workerId) const;

    // Worker records of the zone; 0 without a record.
    std::int32_t GetNumWorkers(std::int32_t zoneId) const;
    // The zone definition's maxWorkers; 0 without a definition.
    std::int32_t GetMaxWorkers(std::int32_t zoneId) const;
    // The zone's highest base level: every worker of the zone reads its level table there.
    std::int32_t GetWorkerLevel(std::int32_t zoneId) const;
    // The price of the next worker; (0, 0) without a zone or worker definition.
    Currency::DataObjects::CurrencyAmount GetWorkerBuildCosts(std::int32_t zoneId) const;
    // What buying a worker pays the queen.
    double GetWorkerExperience(std::int32_t zoneId) const;
    // At the worker level; idle income and speed with their mood bonus. 0 without a definition or row.
    double GetWorkerIdleIncome(std::int32_t zoneId, std::int32_t workerType) const;
    double GetWorkerCapacity(std::int32_t zoneId, std::int32_t workerType) const;
    float GetWorkerSpeed(std::int32_t zoneId, std::int32_t workerType) const;
    // The three together, as a worker sets out with them. Every bee of a zone asks for them on every leg,
    // so they are kept per zone and worked out again only when what they follow from has changed: the
    // zone's base level, its number of workers, its queen's level, its monuments' mood, or the content.
    struct WorkerValues {
        double idleIncome = 0;
        double capacity = 0;
        float speed = 0;
    };
    WorkerValues GetWorkerValues(std::int32_t zoneId, std::int32_t workerType) const;

    // In [0, 1]; the bonuses apply above 0.9.
    float GetMood(std::int32_t zoneId) const;
    double GetMoodBonusSpeed(std::int32_t zoneId) const;
    double GetMoodBonusIdleIncome(std::int32_t zoneId) const;

    // The workers' idle income per second, in the zone's currency.
    Currency::DataObjects::CurrencyAmount GetIdleIncomeZone(std::int32_t zoneId) const;

    bool CanBuildWorker(std::int32_t zoneId) const;
    void BuildWorker(std::int32_t zoneId);

    // Credits the worker's load at a base of its zone and announces the delivery.
    void UnloadWorker(std::int32_t zoneId, std::int32_t workerId, std::int32_t baseId);

    // The queen that buying pays and whose level feeds the mood. Without one the level is read from the
    // zone record and no experience is paid.
    void SetQueen(std::unique_ptr<IWorkerQueen> queen);
    // How workers read and bite generators; by default through the generators' saved records.
    void SetTargets(std::unique_ptr<IWorkerTargets> targets);
    IWorkerTargets& targets() const { return *targets_; }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("workerDefinitions", workerDefinitions);
    }

private:
    const DataObjects::WorkerZoneDefinition* FindZoneDefinition(std::int32_t zoneId) const;
    const DataObjects::WorkerDefinition* FindZoneWorkerDefinition(std::int32_t zoneId) const;
    std::int32_t GetQueenLevel(std::int32_t zoneId) const;
    // One more worker, while the zone has fewer than its maximum.
    PurchaseStep BuildStep(std::int32_t zoneId) const;

    // What a zone's kept values were worked out from.
    struct ValuesKey {
        std::int32_t zoneId = 0;
        std::int32_t workerType = 0;
        std::int32_t level = 0;
        std::int32_t workers = 0;
        std::int32_t queenLevel = 0;
        double moodTotal = 0;
        std::uint64_t content = 0;
        const void* definitions = nullptr;
        bool operator==(const ValuesKey&) const = default;
    };
    struct KeptValues {
        ValuesKey key;
        WorkerValues values;
    };
    mutable std::vector<KeptValues> keptValues_;

    Engine::Ref<WorkerZoneManager> workerZoneManager_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    std::unique_ptr<IWorkerQueen> queen_;
    std::unique_ptr<IWorkerTargets> targets_;
};

}  // namespace Modules::Game::WorkerZone::Managers
