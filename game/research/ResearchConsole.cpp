// Research on the console: every research with its state, price and building gate.

#include "engine/console/Console.h"
#include "engine/data/Json.h"
#include "framework/services/RequireService.h"
#include "game/research/managers/ResearchManager.h"

using Engine::Console;
using Engine::Json;
using Engine::World;
using Modules::Framework::Services::RequireService;

namespace {

// Takes no arguments from the command. The loop follows the authored lists, but state, price and
// gate are looked up by id, so a research listed in two categories appears twice, both times with
// the price and gate of its first listing.
Json Research(const Json&, World&) {
    auto& research = RequireService<Modules::Game::Research::Managers::ResearchManager>("research manager");
    Json out = Json::array();
    // Without loaded definitions the array stays empty and the reply is still well formed:
    // {"research": []}.
    if (const auto* definitions = research.researchDefinitions.Get()) {
        for (const auto& category : definitions->items) {
            for (const auto& item : category.items) {
                out.push_back(
                    {{"researchId", item.researchId},
                     {"complete", research.IsResearchComplete(item.researchId)},
                     {"canUnlock", research.CanUnlockResearch(item.researchId)},
                     {"costs", Engine::ToJson(research.GetResearchUnlockCosts(item.researchId))},
                     {"requiredLevel", research.GetResearchRequiredBaseBuildingLevel(item.researchId)},
                     {"currentLevel", research.GetResearchCurrentBaseBuildingLevel(item.researchId)}});
            }
        }
    }
    return Json{{"research", out}};
}

[[maybe_unused]] const bool registered = Console::Register(
    "research", "Every research with its state and gate: {\"cmd\":\"research\"}.", Research);

}  // namespace
