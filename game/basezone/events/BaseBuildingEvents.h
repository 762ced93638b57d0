#pragma once

#include <cstdint>

namespace Modules::Game::BaseZone::Events {

// A construction (build or upgrade) has started.
struct UpgradeBaseBuildingEvent {
    std::int32_t baseBuildingId = 0;
};

// An accelerator was spent on a running construction.
struct AccelerateBaseBuildingEvent {
    std::int32_t baseBuildingId = 0;
};

// A construction was ended early by paying for it.
struct FinishBaseBuildingEvent {
    std::int32_t baseBuildingId = 0;
};

// A construction whose time was over was collected.
struct CompleteBaseBuildingEvent {
    std::int32_t baseBuildingId = 0;
};

// The building's record changed in any way (start, accelerator added or spent, level raised).
struct ChangeBaseBuildingEvent {
    std::int32_t baseBuildingId = 0;
};

}  // namespace Modules::Game::BaseZone::Events
