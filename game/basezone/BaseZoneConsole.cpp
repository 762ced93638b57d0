// The base zone on the console: its buildings with their timers, the research and the exploration bee.

#include <algorithm>

#include "engine/console/Console.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/UnixTime.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/managers/BaseZoneManager.h"
#include "game/exploration/managers/ExplorationManager.h"
#include "game/research/managers/ResearchManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Framework::Services::ServiceContainer;
using Modules::Framework::Utilities::UnixTime;
namespace BaseZone = Modules::Game::BaseZone;

namespace {

template <class T>
T& Service(const char* what) {
    T* service = ServiceContainer::Get<T>();
    if (service == nullptr)
        throw ConsoleError(std::string("there is no ") + what + " in this scene");
    return *service;
}

Json Amount(const Modules::Game::Currency::DataObjects::CurrencyAmount& a) {
    return Json{{"currencyId", a.currencyId}, {"amount", a.amount}};
}

Json Buildings(const Json&, World&) {
    auto& zones = Service<BaseZone::Managers::BaseZoneManager>("base-zone manager");
    auto& buildings = Service<BaseZone::Managers::BaseBuildingManager>("base-building manager");
    const std::int32_t now = UnixTime::now();
    Json out = Json::array();
    for (const auto* zone : zones.GetBaseZoneDefinitions()) {
        Json list = Json::array();
        if (auto* records = buildings.FindBaseBuildings(zone->zoneId)) {
            for (const auto& b : *records) {
                list.push_back(
                    {{"baseBuildingId", b.baseBuildingId},
                     {"baseBuildingType", b.baseBuildingType},
                     {"level", b.level},
                     {"accelerators", b.accelerators},
                     {"inProgress", buildings.IsUpgradeInProgress(b.baseBuildingId)},
                     {"complete", buildings.IsBaseBuildingUpgradeComplete(b.baseBuildingId)},
                     {"secondsLeft", b.timeEnd != 0 ? std::max(0, b.timeEnd - now) : 0},
                     {"upgradeCosts", Amount(buildings.GetBaseBuildingUpgradeCosts(b.baseBuildingId))},
                     {"canUpgrade", buildings.CanUpgradeBaseBuilding(b.baseBuildingId)},
                     {"finishCosts", Amount(buildings.GetFinishBaseBuildingCosts(b.baseBuildingId))}});
            }
        }
        out.push_back({{"zoneId", zone->zoneId}, {"buildings", list}});
    }
    return Json{{"now", now}, {"zones", out}};
}

Json Research(const Json&, World&) {
    auto& research = Service<Modules::Game::Research::Managers::ResearchManager>("research manager");
    Json out = Json::array();
    if (const auto* definitions = research.researchDefinitions.Get()) {
        for (const auto& category : definitions->items) {
            for (const auto& item : category.items) {
                out.push_back(
                    {{"researchId", item.researchId},
                     {"complete", research.IsResearchComplete(item.researchId)},
                     {"canUnlock", research.CanUnlockResearch(item.researchId)},
                     {"costs", Amount(research.GetResearchUnlockCosts(item.researchId))},
                     {"requiredLevel", research.GetResearchRequiredBaseBuildingLevel(item.researchId)},
                     {"currentLevel", research.GetResearchCurrentBaseBuildingLevel(item.researchId)}});
            }
        }
    }
    return Json{{"research", out}};
}

Json Exploration(const Json&, World&) {
    auto& exploration =
        Service<Modules::Game::Exploration::Managers::ExplorationManager>("exploration manager");
    const auto* bee = exploration.GetCurrentExplorationBee();
    if (bee == nullptr)
        return Json{{"running", false}, {"bee", nullptr}};
    const std::int32_t now = UnixTime::now();
    return Json{{"running", exploration.IsExplorationRunning()},
                {"returned", exploration.HasExplorationBeeReturned(bee->explorationBeeId)},
                {"secondsLeft", std::max(0, bee->timeEnd - now)},
                {"bee", Engine::ToJson(*bee)}};
}

bool RegisterAll() {
    bool ok = Console::Register(
        "basezone", "Every base zone's buildings with levels, timers and prices: {\"cmd\":\"basezone\"}.",
        Buildings);
    ok &= Console::Register("research", "Every research with its state and gate: {\"cmd\":\"research\"}.",
                            Research);
    ok &= Console::Register("exploration", "The exploration bee out or back: {\"cmd\":\"exploration\"}.",
                            Exploration);
    return ok;
}

[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
