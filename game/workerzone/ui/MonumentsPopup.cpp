/*
 * Lists a zone's researched monuments and offers a way to the city. Init makes a row for each
 * monument and picks the list or the unavailable panel; the rows then refresh themselves. The
 * popup closes when a monument reaches level 1 or the player goes to the city.
 */
#include "game/workerzone/ui/MonumentsPopup.h"

#include <vector>

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/workerzone/dataobjects/ShowMonumentsPopupArgs.h"
#include "game/workerzone/managers/MonumentManager.h"
#include "game/workerzone/ui/MonumentItem.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"

namespace Modules::Game::WorkerZone::UI {

using Framework::Services::ServiceContainer;

void MonumentsPopup::Awake() {
    monuments_ = ServiceContainer::Get<Managers::MonumentManager>();
    screens_ = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    // The handler ends with the popup.
    if (auto* monuments = monuments_.Get())
        monuments->onUpgradeMonument.Add(
            [this](const Events::UpgradeMonumentEvent& e) {
                const auto* data = monuments_ ? monuments_->GetMonumentData(e.monumentId) : nullptr;
                // Going from 0 to 1 means the monument has just been built, which closes the
                // popup; a later step such as 1 to 2 leaves it open for more upgrades.
                if (data != nullptr && data->level == 1)
                    Hide();
            },
            this);
    if (auto* button = goToCityButton.Get())
        button->onClick.Add([this] { GoToCity(); }, this);
}

void MonumentsPopup::Init(const Framework::UI::Popups::PopupArgs* args) {
    const auto* show = dynamic_cast<const DataObjects::ShowMonumentsPopupArgs*>(args);
    const auto* monuments = monuments_.Get();
    if (show == nullptr || monuments == nullptr)
        return;
    zoneId_ = show->zoneId;
    const std::vector<std::int32_t> ids = monuments->GetResearchedMonumentIds(zoneId_);
    const Engine::Template* row = monumentItemPrefab.Get();
    Engine::GameObject* grid = content.Get();
    for (const std::int32_t id : ids) {
        // A missing template or container stops the rows but not the panel choice below, which
        // goes by the ids alone.
        if (row == nullptr || grid == nullptr)
            break;
        Engine::GameObject* object = Engine::Instantiate(world(), *row, grid);
        // Must happen before the row's Start, which draws with this id.
        if (auto* item = object != nullptr ? object->GetComponent<MonumentItem>() : nullptr)
            item->monumentId = id;
    }
    // The two panels get opposite states: an empty list shows the unavailable one.
    if (auto* panel = panelMonuments.Get())
        panel->SetActive(!ids.empty());
    if (auto* panel = panelUnavailable.Get())
        panel->SetActive(ids.empty());
}

void MonumentsPopup::GoToCity() {
    Hide();
    auto* screens = screens_.Get();
    auto* screen =
        screens != nullptr ? screens->Find<WorkerZoneScreen>(WorkerZoneScreen::kScreenId) : nullptr;
    // ShowCity is called on an active screen only; otherwise the click just closes the popup.
    if (screen != nullptr && screen->gameObject().activeInHierarchy())
        screen->ShowCity();
}

APIARY_REGISTER_COMPONENT(MonumentsPopup);

}  // namespace Modules::Game::WorkerZone::UI
