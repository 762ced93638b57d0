#pragma once

#include <functional>

namespace Modules::Game::Common {

// Gives every building placed in a zone's template a saved record, unless the zone's saved collection has one
// with its id already (the collection's `Add` refuses a second one). A loaded game is never overwritten, and
// a building added to a template in a later build joins with the next start. Zones without a record are left
// out.
//
// - `zones`: the zone definitions, in list order;
// - `findZoneRecord(zoneId)`: the zone's saved record, or null;
// - `buildingsOf`: what lists a definition's building components (a member function of the definition);
// - `recordsOf`: the collection of the zone record that holds them (a member of the record);
// - `makeRecord(component)`: a new building's record.
template <class Zones, class FindZoneRecord, class BuildingsOf, class RecordsOf, class MakeRecord>
void AddMissingBuildingRecords(const Zones& zones, FindZoneRecord&& findZoneRecord, BuildingsOf buildingsOf,
                               RecordsOf recordsOf, MakeRecord&& makeRecord) {
    for (const auto* zone : zones) {
        auto* record = findZoneRecord(zone->zoneId);
        if (record == nullptr)
            continue;
        for (const auto& building : std::invoke(buildingsOf, *zone))
            std::invoke(recordsOf, *record).Add(makeRecord(*building));
    }
}

}  // namespace Modules::Game::Common
