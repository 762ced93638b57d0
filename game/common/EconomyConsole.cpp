// Console commands for balances: read them, and grant currency or resources for testing. Grants
// are logged as debug grants so a save that was helped along can be told apart in the log.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "framework/services/RequireService.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/resources/managers/ResourceManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
namespace Services = Modules::Framework::Services;

namespace {

Json Balances(const Json&, World&) {
    auto& currencies =
        Services::RequireService<Modules::Game::Currency::Managers::CurrencyManager>("currency manager");
    auto& resources =
        Services::RequireService<Modules::Game::Resources::Managers::ResourceManager>("resource manager");
    Json answer{{"currencies", Json::array()}, {"resources", Json::array()}};
    if (const auto* defs = currencies.currencyDefinitions.Get()) {
        for (const auto& d : *defs) {
            answer["currencies"].push_back({{"currencyId", d.currencyId},
                                            {"name", d.name},
                                            {"amount", currencies.GetAmount(d.currencyId)}});
        }
    }
    if (const auto* defs = resources.resourceDefinitions.Get()) {
        for (const auto& d : *defs) {
            answer["resources"].push_back({{"resourceId", d.resourceId},
                                           {"name", d.name},
                                           {"amount", resources.GetAmount(d.resourceId)}});
        }
    }
    return answer;
}

struct GrantArgs {
    std::optional<std::int32_t> currency;
    std::optional<std::int32_t> resource;
    std::optional<double> amount;
    template <class V>
    void Visit(V& v) {
        v("currency", currency);
        v("resource", resource);
        v("amount", amount);
    }
};

// Answers the amount granted and the balance after it apart: the one is what was asked, the other what the
// balance became (a cap may hold it lower).
Json Grant(const Json& args, World&) {
    const auto a = Console::ReadArgs<GrantArgs>(args);
    if (!a.amount)
        throw ConsoleError("\"amount\" is missing");
    if (a.currency.has_value() == a.resource.has_value())
        throw ConsoleError("give either \"currency\" or \"resource\"");
    if (*a.amount < 0)
        throw ConsoleError("\"amount\" must be 0 or more: a grant only adds");
    if (a.currency) {
        auto& currencies =
            Services::RequireService<Modules::Game::Currency::Managers::CurrencyManager>("currency manager");
        if (currencies.FindCurrencyDefinition(*a.currency) == nullptr) {
            currencies.Credit(*a.currency, *a.amount);  // warns with the id, changes nothing
            throw ConsoleError("unknown currency id " + std::to_string(*a.currency));
        }
        Engine::Log::Debug("Debug grant: {0} of currency {1}", *a.amount, *a.currency);
        currencies.Credit(*a.currency, *a.amount);
        return Json{{"currencyId", *a.currency},
                    {"amount", *a.amount},
                    {"balance", currencies.GetAmount(*a.currency)}};
    }
    auto& resources =
        Services::RequireService<Modules::Game::Resources::Managers::ResourceManager>("resource manager");
    if (resources.FindResourceDefinition(*a.resource) == nullptr) {
        resources.Credit(*a.resource, 0);  // warns with the id, changes nothing
        throw ConsoleError("unknown resource id " + std::to_string(*a.resource));
    }
    // Compared before any conversion: 3e9 does not fit the 32-bit amount of a resource.
    constexpr double kMaxResource = std::numeric_limits<std::int32_t>::max();
    if (*a.amount > kMaxResource || *a.amount != std::trunc(*a.amount))
        throw ConsoleError("a resource amount is a whole number from 0 to 2147483647");
    const auto amount = static_cast<std::int32_t>(*a.amount);
    Engine::Log::Debug("Debug grant: {0} of resource {1}", amount, *a.resource);
    resources.Credit(*a.resource, amount);
    return Json{
        {"resourceId", *a.resource}, {"amount", amount}, {"balance", resources.GetAmount(*a.resource)}};
}

bool RegisterAll() {
    bool ok = true;
    ok &= Console::Register("balances", "Every currency and resource balance: {\"cmd\":\"balances\"}.",
                            Balances);
    ok &= Console::Register("grant",
                            "Credits for testing: {\"cmd\":\"grant\",\"currency\":1,\"amount\":500} or "
                            "{\"cmd\":\"grant\",\"resource\":1,\"amount\":20}.",
                            Grant);
    return ok;
}

[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
