/*
 * Answers price and duration questions from a building's level table. Each method looks up the row
 * for the level and has its own answer for a missing one: a price of 0, an unaffordable finish
 * price or a duration of 0.
 */
#include "game/basezone/dataobjects/BaseBuildingDefinition.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace Modules::Game::BaseZone::DataObjects {

Currency::DataObjects::CurrencyAmount BaseBuildingDefinition::GetCosts(std::int32_t level) const {
    const BaseBuildingLevelData* row = FindByLevel(level);
    return {currencyId, row != nullptr ? row->costs : 0.0};
}

Currency::DataObjects::CurrencyAmount BaseBuildingDefinition::GetFinishCosts(std::int32_t level,
                                                                             std::int32_t duration) const {
    const BaseBuildingLevelData* row = FindByLevel(level);
    if (row == nullptr)
        return {currencyIdFinish, std::numeric_limits<double>::max()};
    // The price is per minute and the duration in seconds: 2 per minute for 90 seconds is 2 * 90 /
    // 60 = 3. The double factor comes first, so part minutes count.
    return {currencyIdFinish, row->finishCosts * duration / 60.0};
}

std::int32_t BaseBuildingDefinition::GetUpgradeDurationByLevel(std::int32_t level) const {
    const BaseBuildingLevelData* row = FindByLevel(level);
    if (row == nullptr)
        return 0;
    Engine::Log::Info("{0}", Engine::ToJsonText(*row));
    // A float outside the int range has no int value; such a table row means "as long as the clock goes".
    const double seconds = std::trunc(static_cast<double>(row->duration));
    // NaN fails both range comparisons below and would reach the cast, which has no defined result
    // for it.
    if (std::isnan(seconds))
        return 0;
    if (seconds >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (seconds <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

}  // namespace Modules::Game::BaseZone::DataObjects
