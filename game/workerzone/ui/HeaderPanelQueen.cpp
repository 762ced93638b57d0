/*
 * Keeps the header's queen display in step with the queen of the shown zone. Awake fetches the
 * services and subscribes to the queen events; each event, like each change of zone, runs
 * UpdateAll, which redraws label, bar and button from the manager's current record. The zone id
 * doubles as the queen id in the lookups. The button merely opens a popup, so the level-up itself
 * does not happen here.
 */
#include "game/workerzone/ui/HeaderPanelQueen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/ui/widgets/Show.h"
#include "game/workerzone/dataobjects/LevelUpQueenPopupArgs.h"
#include "game/workerzone/dataobjects/QueenData.h"
#include "game/workerzone/dataobjects/QueenDefinition.h"
#include "game/workerzone/managers/QueenManager.h"

namespace Modules::Game::WorkerZone::UI {

using Framework::Services::ServiceContainer;

void HeaderPanelQueen::Awake() {
    queens_ = ServiceContainer::Get<Managers::QueenManager>();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    popups_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    // Not filtered by queen: only the shown zone's queen is on screen.
    const auto refresh = [this](const auto&) { UpdateAll(); };
    if (auto* queens = queens_.Get()) {
        queens->onQueenChange.Add(refresh, this);
        queens->onQueenLevelUp.Add(refresh, this);
    }
    if (auto* button = levelUpButton.Get())
        button->onClick.Add([this] { ShowQueenLevelUpPopup(); }, this);
}

void HeaderPanelQueen::SetZoneId(std::int32_t zoneId) {
    zoneId_ = zoneId;
    UpdateAll();
}

void HeaderPanelQueen::UpdateAll() {
    UpdateLevel();
    UpdateProgressBar();
    UpdateButtons();
}

void HeaderPanelQueen::UpdateLevel() {
    const auto* queens = queens_.Get();
    const auto* localization = localization_.Get();
    const auto* queen = queens != nullptr ? queens->FindQueenDataById(zoneId_) : nullptr;
    // Without a record or localization the label keeps its last text.
    if (queen == nullptr || localization == nullptr)
        return;
    Game::UI::Widgets::ShowText(textLevel, localization->GetLoca(locaLevel, {{"level", queen->level}}));
}

float HeaderPanelQueen::Progress() const {
    const auto* queens = queens_.Get();
    const auto* queen = queens != nullptr ? queens->FindQueenDataById(zoneId_) : nullptr;
    // Each lookup yields null when the one before it failed, so the single test on the definition
    // covers manager, record and definition.
    const auto* definition = queen != nullptr ? queens->FindQueenDefinition(queen->queenType) : nullptr;
    if (definition == nullptr)
        return 0;
    // Tested before the table is read, so the row for level + 1 is asked for only below the top
    // level.
    if (queen->level >= definition->GetMaxLevel())
        return 1;
    const double from = definition->GetExperienceByLevel(queen->level);
    const double to = definition->GetExperienceByLevel(queen->level + 1);
    // A table whose next row needs no more than this one would divide by nothing: the way is done.
    if (!(to > from))
        return 1;
    // If this level needs 100, the next 300 and she has 150, the share is 50 / 200 = 0.25. The
    // clamp holds piled-up experience beyond the next row at 1.
    return static_cast<float>(std::clamp((queen->experience - from) / (to - from), 0.0, 1.0));
}

void HeaderPanelQueen::UpdateProgressBar() {
    auto* bar = progressBar.Get();
    const auto* queens = queens_.Get();
    // Progress() also gives 0 for a missing queen, so the record is checked first: without one the
    // bar keeps its value instead of dropping to empty.
    if (bar != nullptr && queens != nullptr && queens->FindQueenDataById(zoneId_) != nullptr)
        bar->SetProgress(Progress());
}

void HeaderPanelQueen::UpdateButtons() {
    const auto* queens = queens_.Get();
    // Bar and button get opposite states from this one flag; without a manager it is false and the
    // bar stays.
    const bool ready = queens != nullptr && queens->CanLevelUpQueen(zoneId_);
    if (auto* wrapper = progressBarWrapper.Get())
        wrapper->gameObject().SetActive(!ready);
    if (auto* button = levelUpButton.Get())
        button->gameObject().SetActive(ready);
}

void HeaderPanelQueen::ShowQueenLevelUpPopup() {
    const auto* queens = queens_.Get();
    auto* popups = popups_.Get();
    // Asked again on the click, since the button's state dates from the last refresh.
    if (queens == nullptr || popups == nullptr || !queens->CanLevelUpQueen(zoneId_))
        return;
    // A local, so the pointer handed to Show is valid only until this method returns.
    const DataObjects::LevelUpQueenPopupArgs args(zoneId_);
    popups->Show("levelup_queen", &args);
}

APIARY_REGISTER_COMPONENT(HeaderPanelQueen);

}  // namespace Modules::Game::WorkerZone::UI
