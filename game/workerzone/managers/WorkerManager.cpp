/*
 * Works out what a zone's workers cost, carry and earn and how fast they move, and carries out two
 * changes: building a worker and unloading one at a base. Most figures go from the zone id to the
 * zone's definition or saved record, on to the worker definition, and are read there at the zone's
 * highest base level; income and speed then gain the mood bonus. Awake fetches the other managers,
 * and before it the zone lookups answer null or zero. The queen and the generators are reached
 * through interfaces that can be replaced.
 */
#include "game/workerzone/managers/WorkerManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/MonumentManager.h"
#include "game/workerzone/managers/Purchase.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

using Currency::DataObjects::CurrencyAmount;
using Framework::Services::ServiceContainer;

namespace {

// A generator holding this much or less has nothing worth a visit (compared in single precision).
constexpr double kCollectableAmount = static_cast<double>(0.01f);

// The zone's queen: her level feeds the mood, and buying a worker gives her experience.
class QueenLink : public IWorkerQueen {
public:
    explicit QueenLink(QueenManager* queens) : queens_(queens) {}
    // Without a queen manager the zone counts as having a queen of level 0, and experience paid to
    // her is dropped.
    std::int32_t GetQueenLevel(std::int32_t zoneId) const override {
        return queens_ ? queens_->GetQueenLevel(zoneId) : 0;
    }
    void AddExperience(std::int32_t zoneId, double experience) override {
        if (queens_)
            queens_->AddExperience(zoneId, experience);
    }

private:
    Engine::Ref<QueenManager> queens_;
};

// Unlocked and holding goods worth a visit.
bool Collectable(const DataObjects::GeneratorData* data) {
    // 0.01f widened to double is about 0.0099999998, so a stored amount of exactly 0.01 still
    // passes this strict comparison.
    return data != nullptr && data->level > 0 && data->amount > kCollectableAmount;
}

// Reads and bites generators through their saved records, found from the generator's id alone.
class RecordTargets : public IWorkerTargets {
public:
    explicit RecordTargets(const Engine::Ref<WorkerZoneManager>& zones) : zones_(zones) {}

    bool IsCollectable(const Components::GeneratorComponent& generator) const override {
        return Collectable(Find(generator));
    }
    double GetAmount(const Components::GeneratorComponent& generator) const override {
        const DataObjects::GeneratorData* data = Find(generator);
        return data != nullptr ? data->amount : 0;
    }
    // Returns what was really taken, which may be less than asked: a bite of 5 from a generator
    // holding 3 returns 3 and leaves 0. The amount must not be negative, as min would pass it
    // through and the stock would grow.
    double SubtractAmount(Components::GeneratorComponent& generator, double amount) override {
        DataObjects::GeneratorData* data = Find(generator);
        if (data == nullptr)
            return 0;
        const double taken = std::min(data->amount, amount);
        data->amount -= taken;
        return taken;
    }

    // The zone's record is looked up once for the whole list, and only held for this call.
    void KeepCollectable(std::int32_t zoneId,
                         std::vector<Components::GeneratorComponent*>& generators) const override {
        const WorkerZoneManager* zones = zones_.Get();
        const DataObjects::WorkerZoneData* zone =
            zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
        // With no zone record no generator can be judged, so none is kept.
        if (zone == nullptr) {
            generators.clear();
            return;
        }
        // The search stays within the given zone's record, so a generator that is not listed there
        // comes back as null and is removed too.
        std::erase_if(generators, [zone](const Components::GeneratorComponent* generator) {
            return !Collectable(zone->generators.FindById(generator->generatorId));
        });
    }

private:
    // Goes from generator id to zone id to zone record on every call and keeps no pointer between
    // calls. Null at any stage means there is no such generator, which the callers treat as
    // holding nothing.
    DataObjects::GeneratorData* Find(const Components::GeneratorComponent& generator) const {
        const WorkerZoneManager* zones = zones_.Get();
        if (zones == nullptr)
            return nullptr;
        DataObjects::WorkerZoneData* zone =
            zones->FindWorkZoneDataById(zones->FindZoneIdByGeneratorId(generator.generatorId));
        return zone != nullptr ? zone->generators.FindById(generator.generatorId) : nullptr;
    }

    // A reference to the owning manager's own field, not a copy: this object is made before Awake
    // fills that field and sees the value once it is there. It must not be used after the manager
    // is gone.
    const Engine::Ref<WorkerZoneManager>& zones_;
};

}  // namespace

WorkerManager::WorkerManager() : targets_(std::make_unique<RecordTargets>(workerZoneManager_)) {}

WorkerManager::~WorkerManager() = default;

void WorkerManager::Awake() {
    workerZoneManager_ = ServiceContainer::Get<WorkerZoneManager>();
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    // The queens wake before the workers (their service comes first).
    if (queen_ == nullptr) {
        // A queen handed in through SetQueen before this point is kept. If there is no queen
        // service, queen_ stays empty and GetQueenLevel reads the saved record instead.
        if (auto* queens = ServiceContainer::Get<QueenManager>())
            queen_ = std::make_unique<QueenLink>(queens);
    }
}

// Null is accepted: the level then comes from the zone's saved queen data and bought workers pay
// no experience. Given before Awake, a null is replaced there if a queen service exists.
void WorkerManager::SetQueen(std::unique_ptr<IWorkerQueen> queen) {
    queen_ = std::move(queen);
}

// Null brings back the default that works on the saved records, so targets_ is not left empty.
void WorkerManager::SetTargets(std::unique_ptr<IWorkerTargets> targets) {
    targets_ = targets != nullptr ? std::move(targets) : std::make_unique<RecordTargets>(workerZoneManager_);
}

const DataObjects::WorkerDefinition* WorkerManager::FindWorkerDefinition(std::int32_t workerType) const {
    const auto* definitions = workerDefinitions.Get();
    return definitions != nullptr ? definitions->FindByType(workerType) : nullptr;
}

// The pointer leads to the live record, so writing through it changes the saved game, as
// UnloadWorker does with the load. It is null for an unknown zone or worker.
DataObjects::WorkerData* WorkerManager::GetWorkerData(std::int32_t zoneId, std::int32_t workerId) const {
    auto* zone = workerZoneManager_ ? workerZoneManager_->FindWorkZoneDataById(zoneId) : nullptr;
    return zone != nullptr ? zone->workers.FindById(workerId) : nullptr;
}

const DataObjects::WorkerZoneDefinition* WorkerManager::FindZoneDefinition(std::int32_t zoneId) const {
    return workerZoneManager_ ? workerZoneManager_->FindWorkZoneDefinitionById(zoneId) : nullptr;
}

// This is the type the zone builds now. Methods that take a workerType use the worker's own type
// instead, which may differ.
const DataObjects::WorkerDefinition* WorkerManager::FindZoneWorkerDefinition(std::int32_t zoneId) const {
    const DataObjects::WorkerZoneDefinition* zone = FindZoneDefinition(zoneId);
    return zone != nullptr ? FindWorkerDefinition(zone->workerType) : nullptr;
}

std::int32_t WorkerManager::GetNumWorkers(std::int32_t zoneId) const {
    const auto* zone = workerZoneManager_ ? workerZoneManager_->FindWorkZoneDataById(zoneId) : nullptr;
    return zone != nullptr ? zone->workers.Count() : 0;
}

std::int32_t WorkerManager::GetMaxWorkers(std::int32_t zoneId) const {
    const DataObjects::WorkerZoneDefinition* zone = FindZoneDefinition(zoneId);
    return zone != nullptr ? zone->maxWorkers : 0;
}

std::int32_t WorkerManager::GetWorkerLevel(std::int32_t zoneId) const {
    // The base manager's highest base level of the zone, read straight from the zone's base records.
    const auto* zone = workerZoneManager_ ? workerZoneManager_->FindWorkZoneDataById(zoneId) : nullptr;
    // Workers have no level of their own: capacity, speed, idle income and build experience are
    // all read at this one, so upgrading the zone's highest base affects its existing workers too.
    return zone != nullptr ? zone->bases.GetMaxLevel() : 0;
}

CurrencyAmount WorkerManager::GetWorkerBuildCosts(std::int32_t zoneId) const {
    const DataObjects::WorkerDefinition* worker = FindZoneWorkerDefinition(zoneId);
    // The price depends on how many workers the zone has before the purchase, so it must be read
    // before the new one is added.
    return worker != nullptr ? worker->GetCosts(GetNumWorkers(zoneId)) : CurrencyAmount{};
}

double WorkerManager::GetWorkerExperience(std::int32_t zoneId) const {
    const DataObjects::WorkerDefinition* worker = FindZoneWorkerDefinition(zoneId);
    return worker != nullptr ? worker->GetExperienceByLevel(GetWorkerLevel(zoneId)) : 0;
}

double WorkerManager::GetWorkerIdleIncome(std::int32_t zoneId, std::int32_t workerType) const {
    const DataObjects::WorkerDefinition* worker = FindWorkerDefinition(workerType);
    if (worker == nullptr)
        return 0;
    // The bonus is a fraction added to one: with a bonus of 0.5, an income of 4 becomes 6.
    return (1 + GetMoodBonusIdleIncome(zoneId)) * worker->GetIdleIncomeByLevel(GetWorkerLevel(zoneId));
}

// Mood does not touch capacity, unlike income and speed.
double WorkerManager::GetWorkerCapacity(std::int32_t zoneId, std::int32_t workerType) const {
    const DataObjects::WorkerDefinition* worker = FindWorkerDefinition(workerType);
    return worker != nullptr ? worker->GetCapacityByLevel(GetWorkerLevel(zoneId)) : 0;
}

float WorkerManager::GetWorkerSpeed(std::int32_t zoneId, std::int32_t workerType) const {
    const DataObjects::WorkerDefinition* worker = FindWorkerDefinition(workerType);
    if (worker == nullptr)
        return 0;
    return (static_cast<float>(GetMoodBonusSpeed(zoneId)) + 1) *
           worker->GetSpeedByLevel(GetWorkerLevel(zoneId));
}

// Keeps the latest values for each zone and works them out again only when something in the key
// differs. Asking for two worker types in the same zone by turns replaces the entry each time.
WorkerManager::WorkerValues WorkerManager::GetWorkerValues(std::int32_t zoneId,
                                                           std::int32_t workerType) const {
    const auto* zone = workerZoneManager_ ? workerZoneManager_->FindWorkZoneDataById(zoneId) : nullptr;
    // The key has to hold everything the three getters depend on: the base level picks the table
    // row, the worker count, queen level and mood total feed the mood, and the asset generation
    // and definitions pointer stand for the loaded data. A new influence on these values must be
    // added here, or old results would be returned.
    const ValuesKey key{zoneId,
                        workerType,
                        zone != nullptr ? zone->bases.GetMaxLevel() : 0,
                        zone != nullptr ? zone->workers.Count() : 0,
                        GetQueenLevel(zoneId),
                        zone != nullptr ? zone->moodTotal : 0,
                        Engine::Assets::generation(),
                        workerDefinitions.Get()};
    // Searched by zone alone, so that an outdated entry is found and can be overwritten instead of
    // a second one piling up.
    const auto kept = std::find_if(keptValues_.begin(), keptValues_.end(),
                                   [zoneId](const KeptValues& k) { return k.key.zoneId == zoneId; });
    if (kept != keptValues_.end() && kept->key == key)
        return kept->values;
    const WorkerValues values{GetWorkerIdleIncome(zoneId, workerType), GetWorkerCapacity(zoneId, workerType),
                              GetWorkerSpeed(zoneId, workerType)};
    // The iterator was taken before the values were worked out, so the getters called in between
    // must not add to or remove from keptValues_.
    if (kept != keptValues_.end())
        *kept = {key, values};
    else
        keptValues_.push_back({key, values});
    return values;
}

std::int32_t WorkerManager::GetQueenLevel(std::int32_t zoneId) const {
    // A linked queen's answer is final, even when it is 0; the saved record is read only when no
    // link is set.
    if (queen_ != nullptr)
        return queen_->GetQueenLevel(zoneId);
    const auto* zone = workerZoneManager_ ? workerZoneManager_->FindWorkZoneDataById(zoneId) : nullptr;
    return zone != nullptr && zone->queenData.has_value() ? zone->queenData->level : 0;
}

// The zone manager is used unchecked at the end because a definition can only have been found
// through it.
float WorkerManager::GetMood(std::int32_t zoneId) const {
    const DataObjects::WorkerZoneDefinition* zone = FindZoneDefinition(zoneId);
    if (zone == nullptr)
        return 0;
    // One formula for the whole game: the monuments' total divides the workers' and the queen's share.
    return MonumentManager::ComputeMood(*zone, GetNumWorkers(zoneId), GetQueenLevel(zoneId),
                                        workerZoneManager_->GetMood(zoneId));
}

// The bonus is all or nothing: the mood only decides whether it is active, and the zone's
// definition sets its size.
double WorkerManager::GetMoodBonusSpeed(std::int32_t zoneId) const {
    const DataObjects::WorkerZoneDefinition* zone = FindZoneDefinition(zoneId);
    return zone != nullptr && MonumentManager::IsMoodBonusActive(GetMood(zoneId))
               ? static_cast<double>(zone->moodSpeedBonus)
               : 0;
}

double WorkerManager::GetMoodBonusIdleIncome(std::int32_t zoneId) const {
    const DataObjects::WorkerZoneDefinition* zone = FindZoneDefinition(zoneId);
    return zone != nullptr && MonumentManager::IsMoodBonusActive(GetMood(zoneId)) ? zone->moodIdleIncomeBonus
                                                                                  : 0;
}

CurrencyAmount WorkerManager::GetIdleIncomeZone(std::int32_t zoneId) const {
    const DataObjects::WorkerZoneDefinition* definition = FindZoneDefinition(zoneId);
    const auto* zone = workerZoneManager_ ? workerZoneManager_->FindWorkZoneDataById(zoneId) : nullptr;
    // The currency comes from the definition, so a zone without a saved record still reports an
    // income of 0 in its own currency.
    CurrencyAmount income{definition != nullptr ? definition->currencyId : 0, 0};
    if (zone != nullptr) {
        // Every worker of a type earns the same, so each type's income is worked out once (the zone's
        // workers are read every frame), and the sum is taken worker by worker as before.
        std::optional<std::int32_t> type;
        double each = 0;
        for (const DataObjects::WorkerData& worker : zone->workers) {
            // An empty optional differs from any type, so the first worker always triggers the
            // calculation. Only the previous worker's type is remembered: types in the order 1, 1,
            // 2, 1 lead to three calculations, with the same sum.
            if (worker.workerType != type) {
                type = worker.workerType;
                each = GetWorkerIdleIncome(zoneId, worker.workerType);
            }
            income.amount += each;
        }
    }
    return income;
}

// Gathers the terms of the next purchase from the zone's current state: whether there is room, the
// price and the queen's experience. With a maximum of 5, a fourth worker leaves room and a fifth
// does not. CanBuildWorker and BuildWorker both use it, so the check and the purchase follow the
// same terms.
PurchaseStep WorkerManager::BuildStep(std::int32_t zoneId) const {
    const DataObjects::WorkerZoneDefinition* definition = FindZoneDefinition(zoneId);
    if (definition == nullptr || workerZoneManager_->FindWorkZoneDataById(zoneId) == nullptr ||
        FindWorkerDefinition(definition->workerType) == nullptr)
        return {};
    return {GetNumWorkers(zoneId) < GetMaxWorkers(zoneId), zoneId, GetWorkerBuildCosts(zoneId),
            GetWorkerExperience(zoneId)};
}

bool WorkerManager::CanBuildWorker(std::int32_t zoneId) const {
    const DataObjects::WorkerZoneDefinition* definition = FindZoneDefinition(zoneId);
    if (definition == nullptr || workerZoneManager_->FindWorkZoneDataById(zoneId) == nullptr)
        return false;
    if (FindWorkerDefinition(definition->workerType) == nullptr) {
        // An unknown zone is refused silently, but a known zone that names a worker type without a
        // definition is a data error and is logged.
        Engine::Log::Warning("Invalid workerType: {0} for zoneId: {1}", definition->workerType, zoneId);
        return false;
    }
    return CanBuy(currencyManager_.Get(), BuildStep(zoneId));
}

void WorkerManager::BuildWorker(std::int32_t zoneId) {
    if (!CanBuildWorker(zoneId))
        return;
    // Declared outside the purchase so that the id given inside it is still at hand for the events
    // below.
    DataObjects::WorkerData worker;
    const bool bought = Buy(
        currencyManager_.Get(), BuildStep(zoneId),
        [&] {
            // The zone and its definition are not checked again here, because CanBuildWorker has
            // just found both.
            DataObjects::WorkerZoneData* zone = workerZoneManager_->FindWorkZoneDataById(zoneId);
            std::int32_t lastId = 0;
            for (const DataObjects::WorkerData& w : zone->workers) lastId = std::max(lastId, w.workerId);
            // One above the highest id in use, so gaps are not filled: 1, 2, 5 gives 6, and an
            // empty zone starts at 1. Ids are unique within a zone only, which is why lookups need
            // the zone id as well.
            worker.workerId = lastId + 1;
            worker.workerType = FindZoneDefinition(zoneId)->workerType;
            zone->workers.Add(worker);
        },
        [this](std::int32_t zone, double experience) {
            if (queen_ != nullptr)
                queen_->AddExperience(zone, experience);
        });
    // Unlike the buildings, a worker pays the queen before it is announced.
    if (!bought)
        return;
    // By now the worker is in the zone's list, so handlers can look it up by the ids in the event.
    // Building is announced before spawning.
    onBuildWorker.Raise(Events::BuildWorkerEvent{zoneId, worker.workerId});
    onSpawnWorker.Raise(Events::SpawnWorkerEvent{zoneId, worker.workerId});
}

void WorkerManager::UnloadWorker(std::int32_t zoneId, std::int32_t workerId, std::int32_t baseId) {
    // The base must belong to the worker's zone; an unknown or foreign base leaves the load
    // untouched.
    if (!workerZoneManager_ || workerZoneManager_->FindZoneIdByBaseId(baseId) != zoneId)
        return;
    DataObjects::WorkerData* worker = GetWorkerData(zoneId, workerId);
    if (worker == nullptr || FindZoneDefinition(zoneId) == nullptr)
        return;
    const DataObjects::WorkerDefinition* definition = FindWorkerDefinition(worker->workerType);
    Currency::Managers::CurrencyManager* currencies = currencyManager_.Get();
    // Without a currency manager the load stays aboard rather than vanish uncredited.
    if (definition == nullptr || currencies == nullptr)
        return;

    // The currency is that of the worker's own type, not the zone's. The load is copied here
    // because the record is emptied next.
    const CurrencyAmount delivery{definition->currencyId, worker->load};
    // Emptied before the credit and the event, so a handler that unloads the same worker again
    // finds nothing to credit twice.
    worker->load = 0;
    currencies->Credit(delivery);
    // Raised for an empty load too, with an amount of 0, so listeners have to cope with deliveries
    // of nothing.
    onUnloadWorker.Raise(Events::UnloadWorkerEvent{workerId, baseId, delivery});
}

APIARY_REGISTER_COMPONENT(WorkerManager);

}  // namespace Modules::Game::WorkerZone::Managers
