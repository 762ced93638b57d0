/*
 * Draws one monument as locked or unlocked and buys its next level. The id must be set before
 * Start: Awake just fetches the services and wires the button, while Start subscribes to upgrades
 * and balance changes and draws for the first time. From then on each matching event runs Refresh,
 * which rebuilds both panels and the button from the current record. The panels are plain setters
 * that keep no monument data.
 */
#include "game/workerzone/ui/MonumentItem.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/research/managers/ResearchManager.h"
#include "game/ui/widgets/Show.h"
#include "game/workerzone/managers/MonumentManager.h"
#include "game/workerzone/ui/Prices.h"

namespace Modules::Game::WorkerZone::UI {

using Framework::Services::ServiceContainer;
using Game::UI::Widgets::ShowSprite;
using Game::UI::Widgets::ShowText;

void MonumentPanelLocked::SetThumbnail(const Engine::AssetRef<Engine::Sprite>& thumbnail) {
    ShowSprite(imageThumbnail, thumbnail);
}

// Takes finished text, because the requirement is worded by the item; the unlocked panel's
// counterpart takes the bare number.
void MonumentPanelLocked::SetLevel(const std::string& requirement) {
    ShowText(textLevel, requirement);
}

void MonumentPanelUnlocked::SetThumbnail(const Engine::AssetRef<Engine::Sprite>& thumbnail) {
    ShowSprite(imageThumbnail, thumbnail);
}

void MonumentPanelUnlocked::SetName(const std::string& name) {
    ShowText(textName, name);
}

void MonumentPanelUnlocked::SetBonus(const std::string& bonus) {
    ShowText(textBonus, bonus);
}

void MonumentPanelUnlocked::SetLevel(std::int32_t level) {
    // Shown without a text key, so level 3 appears as "3".
    ShowText(textLevel, std::to_string(level));
}

void MonumentItem::Awake() {
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    monuments_ = ServiceContainer::Get<Managers::MonumentManager>();
    research_ = ServiceContainer::Get<Research::Managers::ResearchManager>();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    if (auto* button = upgradeButton.Get())
        button->onClick.Add([this] { UpgradeMonument(); }, this);
}

void MonumentItem::Start() {
    // The popup sets the id after the item is made, so the item finds its monument only now.
    if (auto* monuments = monuments_.Get())
        monuments->onUpgradeMonument.Add(
            [this](const Events::UpgradeMonumentEvent& e) {
                // Each item hears of upgrades to other monuments too and skips them.
                if (e.monumentId == monumentId)
                    Refresh();
            },
            this);
    // Like every price in the zone's popups, the button follows the balance while it is shown.
    if (auto* currencies = currencies_.Get())
        currencies->onChange.Add(
            [this](const Currency::Events::CurrencyChangeEvent& e) {
                const auto* monuments = monuments_.Get();
                // The cost is asked for on each event, not remembered, so the filter uses the
                // currency of the current upgrade. A change in another currency cannot affect this
                // price and causes no redraw.
                if (monuments != nullptr &&
                    e.currencyId == monuments->GetMonumentUpgradeCosts(monumentId).currencyId)
                    Refresh();
            },
            this);
    Refresh();
}

// Without localization the key itself is returned, so a label shows its key instead of staying
// blank.
std::string MonumentItem::Loca(const std::string& key) const {
    return localization_ ? localization_->GetLoca(key) : key;
}

void MonumentItem::Refresh() {
    // Record and definitions are looked up afresh each time: a loaded save replaces the records.
    const auto* monuments = monuments_.Get();
    const auto* data = monuments != nullptr ? monuments->GetMonumentData(monumentId) : nullptr;
    const auto* definition =
        data != nullptr ? monuments->FindMonumentDefinition(data->monumentType) : nullptr;
    // Nothing has been touched yet, so an unknown monument leaves the item as it was.
    if (definition == nullptr)
        return;
    // The picture belongs to the research entry that the monument's definition points to; without
    // that entry an empty reference is passed on.
    const auto* research = research_ ? research_->FindResearchDefinition(definition->researchId) : nullptr;
    const Engine::AssetRef<Engine::Sprite> thumbnail =
        research != nullptr ? research->thumbnail : Engine::AssetRef<Engine::Sprite>{};
    // One flag gives the two panels opposite states. Both are filled either way, so the hidden one
    // is up to date as well.
    const bool unlocked = monuments->IsMonumentUnlocked(monumentId);

    if (auto* locked = panelLocked.Get()) {
        locked->gameObject().SetActive(!unlocked);
        locked->SetThumbnail(thumbnail);
        locked->SetLevel(
            localization_ ? localization_->GetLoca(locaQueenLevel, {{"queenLevel", definition->queenLevel}})
                          : locaQueenLevel);
    }
    if (auto* open = panelUnlocked.Get()) {
        open->gameObject().SetActive(unlocked);
        open->SetThumbnail(thumbnail);
        open->SetName(Loca(definition->name));
        // The mood of the level reached, not of the next one; an unbuilt monument asks for level
        // 0.
        const double mood = definition->GetMoodByLevel(data->level);
        open->SetBonus(localization_ ? localization_->GetLoca(definition->bonus, {{"mood", mood}})
                                     : definition->bonus);
        open->SetLevel(data->level);
    }
    if (auto* button = upgradeButton.Get()) {
        ShowPrice(currencies_.Get(), button, monuments->GetMonumentUpgradeCosts(monumentId),
                  monuments->CanUpgradeMonument(monumentId));
        // The first level raises the monument; every later one improves it.
        button->SetLabel(Loca(data->level == 0 ? "popup.monuments.build" : "popup_upgrade"));
        // At the top level there is nothing left to buy, so the price and label set above stay out
        // of sight.
        button->gameObject().SetActive(!monuments->IsMonumentMaxLevel(monumentId));
    }
}

void MonumentItem::UpgradeMonument() {
    auto* monuments = monuments_.Get();
    // The manager's test leaves the queen level to the popup: a monument she has not reached stays unbought.
    if (monuments == nullptr || !monuments->IsMonumentUnlocked(monumentId) ||
        !monuments->CanUpgradeMonument(monumentId))
        return;
    // No redraw follows here: the handler added in Start does it when the upgrade event for this
    // id arrives.
    monuments->UpgradeMonument(monumentId);
}

APIARY_REGISTER_COMPONENT(MonumentPanelLocked);
APIARY_REGISTER_COMPONENT(MonumentPanelUnlocked);
APIARY_REGISTER_COMPONENT(MonumentItem);

}  // namespace Modules::Game::WorkerZone::UI
