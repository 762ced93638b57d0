// The idle-income state on the console, and collecting it as the popup would.

#include "engine/console/Console.h"
#include "framework/services/RequireService.h"
#include "framework/utilities/UnixTime.h"
#include "game/idleincome/managers/IdleIncomeManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Game::IdleIncome::Managers::IdleIncomeManager;

namespace {

// Commands reach the manager through here, so a scene without a save store ends in a ConsoleError;
// State() relies on that, since it dereferences idleIncomeData() without a check of its own.
IdleIncomeManager& Manager() {
    auto& manager = Modules::Framework::Services::RequireService<IdleIncomeManager>("idle-income manager");
    if (manager.idleIncomeData() == nullptr)
        throw ConsoleError("the idle-income manager has no save store in this scene");
    return manager;
}

// `production` is the saved sample while `perSecondNow` is computed afresh, so the two can differ
// until the next sample, or for as long as uncollected income freezes the record. Reading
// canCollect also writes the manager's debug log lines.
Json State(IdleIncomeManager& manager) {
    const auto& data = *manager.idleIncomeData();
    Json zones = Json::array();
    for (const auto& zone : data.zoneIdleIncomeDataCollection) {
        zones.push_back({{"zoneId", zone.zoneId},
                         {"currencyId", zone.production.currencyId},
                         {"production", zone.production.amount},
                         {"idleIncome", zone.idleIncome.amount},
                         {"perSecondNow", manager.ComputeIdleIncomeByZone(zone.zoneId).amount}});
    }
    return Json{{"now", Modules::Framework::Utilities::UnixTime::now()},
                {"timeLastActive", data.timeLastActive},
                {"timeReturn", data.timeReturn},
                {"timeCollected", data.timeCollected},
                {"hasBonusApplied", data.hasBonusApplied},
                {"hasProduction", manager.HasProduction()},
                {"canCollect", manager.CanCollectIdleIncome()},
                {"zones", zones}};
}

Json Show(const Json&, World&) {
    return State(Manager());
}

struct CollectArgs {
    bool bonus = false;
    template <class V>
    void Visit(V& v) {
        v("bonus", bonus);
    }
};

// Collects as the idle-income popup does, answering what each zone announced.
Json Collect(const Json& args, World&) {
    const auto a = Console::ReadArgs<CollectArgs>(args);
    IdleIncomeManager& manager = Manager();
    // The bonus has to come before the collection, which clears the pending amounts. The manager
    // ignores the request when the bonus was already applied or nothing can be collected.
    if (a.bonus)
        manager.ApplyBonusOnIdleIncome();
    Json announced = Json::array();
    // Declared after `announced`, so it ends first and the handler cannot outlive the array it
    // writes to. With nothing to collect the answer is an empty array.
    const Engine::Subscription listening = manager.onZoneIdleIncomeCollect.Add([&](const auto& e) {
        announced.push_back(
            {{"zoneId", e.zoneId}, {"currencyId", e.idleIncome.currencyId}, {"amount", e.idleIncome.amount}});
    });
    manager.CollectIdleIncome();
    return Json{{"announced", announced}};
}

bool RegisterAll() {
    bool ok = Console::Register(
        "idleincome", "The idle-income record and each zone's income: {\"cmd\":\"idleincome\"}.", Show);
    // `&=` does not short-circuit, so this command is registered even if the first registration
    // failed.
    ok &= Console::Register(
        "idleincome.collect",
        "Collects the income of the time away, doubled first with \"bonus\": true, and answers "
        "what each zone announced: {\"cmd\":\"idleincome.collect\",\"bonus\":false}.",
        Collect);
    return ok;
}

// Initialising this constant is what registers the commands; its value is not read.
[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
