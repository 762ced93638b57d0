#pragma once

#include <cstdint>

namespace Modules::Game::BaseZone::Managers {

// What the laboratory's popup shows of the booster technology: the charges and the booster multiple of a
// zone at the technology's current level and, with an offset, at a later one. The worker zones' booster
// service answers it.
class BoosterTechnology {
public:
    virtual ~BoosterTechnology() = default;
    virtual std::int32_t GetMaxCharges(std::int32_t zoneId, std::int32_t offsetLevel = 0) const = 0;
    virtual double GetBooster(std::int32_t zoneId, std::int32_t offsetLevel = 0) const = 0;
};

}  // namespace Modules::Game::BaseZone::Managers
