#pragma once

#include <cstdint>

#include "framework/utilities/UnixTime.h"
#include "game/idleincome/dataobjects/ZoneIdleIncomeData.h"

namespace Modules::Game::IdleIncome::DataObjects {

// The player's idle income ("idleincome"). Times are Unix seconds. A new record counts as active now, so a
// first start offers no time away; `timeCollected` is non-zero while a collection is being announced.
struct IdleIncomeData {
    std::int32_t timeLastActive = Framework::Utilities::UnixTime::now();
    std::int32_t timeReturn = 0;
    std::int32_t timeCollected = 1;
    bool hasBonusApplied = false;
    ZoneIdleIncomeDataCollection zoneIdleIncomeDataCollection;

    bool operator==(const IdleIncomeData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("timeLastActive", timeLastActive);
        v("timeReturn", timeReturn);
        v("timeCollected", timeCollected);
        v("hasBonusApplied", hasBonusApplied);
        v("zoneIdleIncomeDataCollection", zoneIdleIncomeDataCollection);
    }
};

}  // namespace Modules::Game::IdleIncome::DataObjects
