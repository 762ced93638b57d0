/*
 * Declares a header component that puts three count-and-limit pairs for one zone into its bars,
 * with a change of zone and the managers' events both leading to the same full refresh.
 */
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "game/workerzone/ui/HeaderBar.h"

namespace Modules::Game::WorkerZone::Managers {
class GeneratorManager;
class StorageManager;
class WorkerManager;
}  // namespace Modules::Game::WorkerZone::Managers

namespace Modules::Game::WorkerZone::UI {

// The header's counts: workers, fields and storages of the zone, each as "built / most".
class HeaderPanelStats : public Engine::Component {
public:
    // The bars are optional and filled independently, so a layout may leave one out without
    // affecting the others.
    Engine::ObjectRef<HeaderBar> headerBarWorkers{Engine::kOptionalRef};
    Engine::ObjectRef<HeaderBar> headerBarGenerators{Engine::kOptionalRef};
    Engine::ObjectRef<HeaderBar> headerBarStorages{Engine::kOptionalRef};

    void Awake() override;

    std::int32_t zoneId() const { return zoneId_; }
    void SetZoneId(std::int32_t zoneId);
    // Reads the counts afresh and stores nothing, so calling it again does no harm.
    void UpdateHeaderBars();

    template <class V>
    void Visit(V& v) {
        v("headerBarWorkers", headerBarWorkers);
        v("headerBarGenerators", headerBarGenerators);
        v("headerBarStorages", headerBarStorages);
    }

private:
    // An event that arrives before SetZoneId asks the managers about -1.
    std::int32_t zoneId_ = -1;
    Engine::Ref<Managers::WorkerManager> workers_;
    Engine::Ref<Managers::GeneratorManager> generators_;
    Engine::Ref<Managers::StorageManager> storages_;
};

}  // namespace Modules::Game::WorkerZone::UI
