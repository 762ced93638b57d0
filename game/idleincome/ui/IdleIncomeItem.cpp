/*
 * Fills one popup row from two sources: the zone's definition gives its icon and name, and the
 * idle-income manager's record gives the currency and the pending amount. Awake fetches the
 * services, Start resolves the definition and draws the row, and the manager's bonus event draws
 * it again through UpdateAll, so a changed amount appears without the popup touching its rows.
 */
#include "game/idleincome/ui/IdleIncomeItem.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/ui/widgets/Show.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome {

using Framework::Services::ServiceContainer;

void IdleIncomeItem::Awake() {
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    idleIncome_ = ServiceContainer::Get<Managers::IdleIncomeManager>();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    zones_ = ServiceContainer::Get<Zone::Managers::ZoneManager>();
}

void IdleIncomeItem::Start() {
    // The popup sets zoneId only after it has instantiated the row, so the lookup waits for Start.
    // It is done once: a zoneId changed later would show the new income beside the old zone's
    // name.
    zoneDefinition_ = zones_ ? zones_->FindZoneDefinition(zoneId) : nullptr;
    if (auto* manager = idleIncome_.Get())
        manager->onIdleIncomeBonusApplied.Add([this] { OnIdleIncomeBonusApplied(); }, this);
    UpdateAll();
}

void IdleIncomeItem::UpdateAll() {
    if (zoneDefinition_ != nullptr) {
        Game::UI::Widgets::ShowSprite(imageZoneIcon, zoneDefinition_->icon);
        Game::UI::Widgets::ShowText(textZoneName, localization_
                                                      ? localization_->GetLoca(zoneDefinition_->name)
                                                      : zoneDefinition_->name);
    }
    // The record is looked up each time: a loaded or replaced save frees the one seen before.
    const auto* record = idleIncome_ ? idleIncome_->GetZoneIdleIncomeData(zoneId) : nullptr;
    if (record == nullptr)
        return;
    // An unknown currency keeps only its icon from changing; the amount below is still written.
    if (const auto* currency =
            currencies_ ? currencies_->FindCurrencyDefinition(record->idleIncome.currencyId) : nullptr)
        Game::UI::Widgets::ShowSprite(imageCurrencyIcon, currency->icon);
    Game::UI::Widgets::ShowAmount(textCurrencyAmount, record->idleIncome.amount);
}

APIARY_REGISTER_COMPONENT(IdleIncomeItem);

}  // namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome
