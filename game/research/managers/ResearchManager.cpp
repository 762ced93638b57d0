/*
 * Decides whether a research can be bought and carries out the purchase. Static data (price, gate)
 * comes from the definitions asset, while bought state lives in the save store, so the manager
 * keeps no copy of either. The queries tolerate missing definitions, services and records by
 * returning fallback values, and those values are chosen so that the purchase check fails. A
 * purchase runs through check, debit, record and event in that order.
 */
#include "game/research/managers/ResearchManager.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/gamestate/GameStateManager.h"

namespace Modules::Game::Research::Managers {

using Currency::DataObjects::CurrencyAmount;
using Framework::Services::ServiceContainer;

namespace {
// Only the first row of a research's table is ever used: a research is bought once.
constexpr std::int32_t kResearchLevel = 1;
}  // namespace

void ResearchManager::Awake() {
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    gameState_ = ServiceContainer::Get<GameState::Managers::GameStateManager>();
}

BaseZone::Managers::BaseBuildingManager* ResearchManager::baseBuildingManager() const {
    return ServiceContainer::Get<BaseZone::Managers::BaseBuildingManager>();
}

DataObjects::ResearchDataCollection* ResearchManager::researchDataCollection() const {
    return gameState_ ? &gameState_->researchDataCollection() : nullptr;
}

const DataObjects::ResearchCategory* ResearchManager::FindResearchCategory(std::int32_t categoryId) const {
    const auto* definitions = researchDefinitions.Get();
    return definitions != nullptr ? definitions->FindByCategoryId(categoryId) : nullptr;
}

const DataObjects::ResearchDefinition* ResearchManager::FindResearchDefinition(
    std::int32_t researchId) const {
    const auto* definitions = researchDefinitions.Get();
    return definitions != nullptr ? definitions->FindByResearchId(researchId) : nullptr;
}

DataObjects::ResearchData* ResearchManager::GetResearchDataById(std::int32_t researchId) const {
    auto* records = researchDataCollection();
    return records != nullptr ? records->FindById(researchId) : nullptr;
}

// The level is tested as well as the record, because a default-constructed record has level 0 and
// does not count as bought.
bool ResearchManager::IsResearchComplete(std::int32_t researchId) const {
    const auto* data = GetResearchDataById(researchId);
    return data != nullptr && data->level > 0;
}

CurrencyAmount ResearchManager::GetResearchUnlockCosts(std::int32_t researchId) const {
    const auto* definition = FindResearchDefinition(researchId);
    return definition != nullptr ? definition->GetCostsByLevel(kResearchLevel) : CurrencyAmount{};
}

std::int32_t ResearchManager::GetResearchRequiredBaseBuildingLevel(std::int32_t researchId) const {
    const auto* definition = FindResearchDefinition(researchId);
    return definition != nullptr ? definition->GetRequiredBaseBuildingLevel(kResearchLevel) : 1;
}

// The fallback 0 works together with the required level's fallback of 1: for an undefined research
// the gate compares 0 >= 1 and stays shut, even though its price of (0, 0) would cost nothing.
std::int32_t ResearchManager::GetResearchCurrentBaseBuildingLevel(std::int32_t researchId) const {
    const auto* definition = FindResearchDefinition(researchId);
    if (definition == nullptr)
        return 0;
    const auto* buildings = baseBuildingManager();
    return buildings != nullptr ? buildings->GetBaseBuildingLevel(definition->baseBuildingId) : 0;
}

bool ResearchManager::CheckBaseBuildingLevel(std::int32_t researchId) const {
    return GetResearchCurrentBaseBuildingLevel(researchId) >=
           GetResearchRequiredBaseBuildingLevel(researchId);
}

bool ResearchManager::CanUnlockResearch(std::int32_t researchId) const {
    // An existing record rules out a second purchase, whatever its level.
    if (GetResearchDataById(researchId) != nullptr)
        return false;
    const CurrencyAmount costs = GetResearchUnlockCosts(researchId);
    if (currencyManager_ == nullptr || !currencyManager_->HasAmount(costs))
        return false;
    return CheckBaseBuildingLevel(researchId);
}

void ResearchManager::UnlockResearch(std::int32_t researchId) {
    if (!CanUnlockResearch(researchId))
        return;
    auto* records = researchDataCollection();
    if (records == nullptr)
        return;  // nowhere to keep it: the purchase would be lost
    // CanUnlockResearch has already ruled out a null currency manager. The debit can still be
    // refused, so it comes before the record: a refusal leaves the research unbought. With 500
    // honey and a price of 300, success leaves 200.
    if (!currencyManager_->Debit(GetResearchUnlockCosts(researchId)))
        return;
    records->Add({researchId, kResearchLevel});
    // Raised last, so that listeners asking IsResearchComplete already see the new record.
    onUnlockResearch.Raise(Events::UnlockResearchEvent{researchId});
}

APIARY_REGISTER_COMPONENT(ResearchManager);

}  // namespace Modules::Game::Research::Managers
