#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/zone/dataobjects/ZoneDefinition.h"

namespace Modules::Game::BaseZone::Components {
class BaseBuildingComponent;
}

namespace Modules::Game::BaseZone::DataObjects {

// A zone of base buildings; its document says "type": "BaseZoneDefinition". The buildings are not listed
// here: they are the base-building components placed under the base-zone component of the zone's template,
// read from the template without building it.
struct BaseZoneDefinition : Zone::DataObjects::ZoneDefinition {
    // Fresh copies of the template's building components with their authored fields, depth first in child
    // order (every kind of base building counts); none when the template has no base-zone component.
    std::vector<std::unique_ptr<Components::BaseBuildingComponent>> GetBaseBuildingComponents() const;
    // Their `baseBuildingId` values, in the same order.
    std::vector<std::int32_t> GetBaseBuildingIds() const;

    template <class V>
    void Visit(V& v) {
        ZoneDefinition::Visit(v);
    }
};

}  // namespace Modules::Game::BaseZone::DataObjects
