/*
 * Fills three header bars with how many workers, generators and storages the zone has and how many
 * it can have. Awake subscribes one refresh to the build, unlock and upgrade events; each of them,
 * like a change of zone, rewrites the bars from the managers' counts.
 */
#include "game/workerzone/ui/HeaderPanelStats.h"

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/common/Numbers.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"

namespace Modules::Game::WorkerZone::UI {

using Framework::Services::ServiceContainer;

void HeaderPanelStats::Awake() {
    workers_ = ServiceContainer::Get<Managers::WorkerManager>();
    generators_ = ServiceContainer::Get<Managers::GeneratorManager>();
    storages_ = ServiceContainer::Get<Managers::StorageManager>();
    // The event's content is ignored: the counts are asked for zoneId_, so an event from another
    // zone costs a redraw but cannot bring in that zone's numbers.
    const auto refresh = [this](const auto&) { UpdateHeaderBars(); };
    if (auto* workers = workers_.Get())
        workers->onBuildWorker.Add(refresh, this);
    if (auto* generators = generators_.Get()) {
        generators->onUnlockGenerator.Add(refresh, this);
        generators->onUpgradeGenerator.Add(refresh, this);
    }
    if (auto* storages = storages_.Get()) {
        storages->onUnlockStorage.Add(refresh, this);
        storages->onUpgradeStorage.Add(refresh, this);
    }
}

void HeaderPanelStats::SetZoneId(std::int32_t zoneId) {
    zoneId_ = zoneId;
    // Awake draws nothing itself, so this call gives the bars their first values unless an event
    // comes earlier.
    UpdateHeaderBars();
}

void HeaderPanelStats::UpdateHeaderBars() {
    // With 3 built of at most 8 the bar reads "3 / 8".
    const auto show = [](HeaderBar* bar, std::int32_t count, std::int32_t most) {
        if (bar != nullptr)
            bar->SetValue(Common::Classes::Numbers::SafeFormat("{0} / {1}", count, most));
    };
    // The managers are tested one by one, so a missing one leaves just its own bar unchanged.
    if (const auto* workers = workers_.Get())
        show(headerBarWorkers.Get(), workers->GetNumWorkers(zoneId_), workers->GetMaxWorkers(zoneId_));
    if (const auto* generators = generators_.Get())
        show(headerBarGenerators.Get(), generators->GetNumGenerators(zoneId_),
             generators->GetMaxGenerators(zoneId_));
    if (const auto* storages = storages_.Get())
        show(headerBarStorages.Get(), storages->GetNumStorages(zoneId_), storages->GetMaxStorages(zoneId_));
}

APIARY_REGISTER_COMPONENT(HeaderPanelStats);

}  // namespace Modules::Game::WorkerZone::UI
