// Saved documents and imports are outside text: every record type of the save must read any input without
// crashing, and a record that reads must write and read back to the same JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/data/Json.h"
#include "fuzz/FuzzInput.h"
#include "game/analytics/dataobjects/TrackingData.h"
#include "game/basezone/dataobjects/BaseZoneData.h"
#include "game/currency/dataobjects/CurrencyQuantity.h"
#include "game/exploration/dataobjects/ExplorationBeeData.h"
#include "game/idleincome/dataobjects/IdleIncomeData.h"
#include "game/missions/dataobjects/MissionData.h"
#include "game/research/dataobjects/ResearchData.h"
#include "game/resources/dataobjects/ResourceQuantity.h"
#include "game/tutorial/dataobjects/TutorialData.h"
#include "game/workerzone/dataobjects/WorkerZoneData.h"
#include "game/zone/dataobjects/ZoneData.h"

namespace {

using namespace Modules::Game;

template <class T>
void ReadAndRoundTrip(const Engine::Json& j) {
    T record;
    // Read as the game reads a saved document: numbers out of range are held at the nearest value.
    Engine::ContentReport report = Engine::ContentReport::HoldingOutOfRange();
    if (!Engine::FromJson(j, record, report, "fuzz"))
        return;
    const Engine::Json written = Engine::ToJson(record);
    T again;
    Engine::ContentReport second;  // what was held writes in range: it reads back without holding anything
    if (!Engine::FromJson(written, again, second, "fuzz") || Engine::ToJson(again) != written)
        std::abort();  // what the game writes, it must read back unchanged
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Engine::Json> parsed = ParseFuzzInput(data, size);
    if (!parsed)
        return 0;
    const Engine::Json& j = *parsed;
    ReadAndRoundTrip<Currency::DataObjects::CurrencyQuantityCollection>(j);
    ReadAndRoundTrip<Resources::DataObjects::ResourceQuantityCollection>(j);
    ReadAndRoundTrip<Exploration::DataObjects::ExplorationBeeDataCollection>(j);
    ReadAndRoundTrip<Missions::DataObjects::MissionDataCollection>(j);
    ReadAndRoundTrip<Research::DataObjects::ResearchDataCollection>(j);
    ReadAndRoundTrip<BaseZone::DataObjects::BaseZoneDataCollection>(j);
    ReadAndRoundTrip<WorkerZone::DataObjects::WorkerZoneDataCollection>(j);
    ReadAndRoundTrip<Zone::DataObjects::ZoneDataCollection>(j);
    ReadAndRoundTrip<Tutorial::DataObjects::TutorialDataCollection>(j);
    ReadAndRoundTrip<IdleIncome::DataObjects::IdleIncomeData>(j);
    ReadAndRoundTrip<Analytics::DataObjects::TrackingData>(j);
    return 0;
}
