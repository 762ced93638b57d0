/*
 * Shows a queen's progress and turns her experience into levels, paying the reward for each. Init
 * stores the queen id, Refresh redraws from the current record, and a click goes to the queen
 * manager. The click does not pay: the reward arrives with the level-up event, and OnQueenLevelUp
 * either sends it off with particles or credits it directly, not both. While queenId_ is -1,
 * refresh, level-up and payout do nothing.
 */
#include "game/workerzone/ui/LevelUpQueenPopup.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/ui/widgets/Show.h"
#include "game/workerzone/dataobjects/LevelUpQueenPopupArgs.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/ui/Prices.h"
#include "game/workerzone/ui/RewardParticles.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"

namespace Modules::Game::WorkerZone::UI {

using Framework::Services::ServiceContainer;

void LevelUpQueenPopup::Awake() {
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    queens_ = ServiceContainer::Get<Managers::QueenManager>();
    screens_ = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    if (auto* button = collectButton.Get())
        button->onClick.Add([this] { LevelUpQueen(); }, this);
    // Both handlers end with the popup.
    if (auto* queens = queens_.Get()) {
        queens->onQueenChange.Add([this](const Events::QueenChangeEvent&) { Refresh(); }, this);
        // This handler just pays; the redraw hangs on onQueenChange.
        queens->onQueenLevelUp.Add([this](const Events::QueenLevelUpEvent& e) { OnQueenLevelUp(e); }, this);
    }
}

void LevelUpQueenPopup::Init(const Framework::UI::Popups::PopupArgs* args) {
    // The cast gives null for null arguments as well as for another type, and the lookup below
    // passes that null on to a single test.
    const auto* queen = dynamic_cast<const DataObjects::LevelUpQueenPopupArgs*>(args);
    const auto* queens = queens_.Get();
    const auto* data =
        queen != nullptr && queens != nullptr ? queens->FindQueenDataById(queen->queenId) : nullptr;
    if (data == nullptr || queens->FindQueenDefinition(data->queenType) == nullptr)
        return;
    // Set only after record and definition were both found, so a rejected Init leaves the id as it
    // was.
    queenId_ = queen->queenId;
    Refresh();
}

void LevelUpQueenPopup::Refresh() {
    // The record is read afresh each time: a loaded or replaced save frees the old one.
    const auto* queens = queens_.Get();
    const auto* data = queens != nullptr && queenId_ >= 0 ? queens->FindQueenDataById(queenId_) : nullptr;
    const auto* definition = data != nullptr ? queens->FindQueenDefinition(data->queenType) : nullptr;
    if (definition == nullptr)
        return;
    const std::int32_t level = data->level;
    const bool top = level >= definition->GetMaxLevel();
    auto* button = collectButton.Get();
    // Runs at the top level too, with a level past the last one. It has to come before the
    // top-level text below, which must have the last word on textAmount.
    ShowPrice(currencies_.Get(), button, definition->GetRewardByLevel(level + 1),
              queens->CanLevelUpQueen(queenId_));
    const auto text = [this](const std::string& key,
                             const std::vector<Framework::Localization::LocaVariable>& values) {
        // Without localization the key itself is shown and the values are dropped.
        return localization_ ? localization_->GetLoca(key, values) : key;
    };
    // At the top level there is no next reward to show, only that she has arrived.
    if (top && button != nullptr)
        Game::UI::Widgets::ShowText(button->textAmount, text("popup.queen.top", {}));
    Game::UI::Widgets::ShowText(textLevel, text("popup.queen.level", {{"level", level}}));
    // The experience is a running total, not the part gained since the last level: with 150 earned
    // and 300 needed for the next level, the text receives 150 and 300. At the top level no
    // requirement is looked up.
    Game::UI::Widgets::ShowText(
        textExperience,
        top ? text("popup.queen.experience_top", {{"experience", TrimmedAmount(data->experience)}})
            : text("popup.queen.experience",
                   {{"experience", TrimmedAmount(data->experience)},
                    {"required", TrimmedAmount(definition->GetExperienceByLevel(level + 1))}}));
}

void LevelUpQueenPopup::LevelUpQueen() {
    auto* queens = queens_.Get();
    // The manager is asked again at the click, as experience or level may have changed since the
    // button was drawn.
    if (queens == nullptr || queenId_ < 0 || !queens->CanLevelUpQueen(queenId_))
        return;
    queens->LevelUpQueen(queenId_);
}

void LevelUpQueenPopup::OnQueenLevelUp(const Events::QueenLevelUpEvent& e) {
    // Level-ups of other queens are not paid here. The test for a negative id keeps an event that
    // carries -1 from matching a popup without a queen.
    if (e.queenId != queenId_ || queenId_ < 0)
        return;
    // True means the reward has gone along with the particles, so crediting it here as well would
    // pay twice.
    if (SendRewardParticles(e.reward))
        return;
    if (auto* currencies = currencies_.Get())
        currencies->Credit(e.reward);
}

// Either spawns the circle and returns true, or changes nothing and returns false so that the
// caller can pay.
bool LevelUpQueenPopup::SendRewardParticles(const Currency::DataObjects::CurrencyAmount& reward) {
    auto* screens = screens_.Get();
    auto* screen =
        screens != nullptr ? screens->Find<WorkerZoneScreen>(WorkerZoneScreen::kScreenId) : nullptr;
    if (screen == nullptr || !screen->gameObject().activeInHierarchy())
        return false;
    Particles::CurrencyParticleSystem* pool = screen->currencyParticleSystem.Get();
    // The reward travels with the particles, so an inactive pool is treated like a missing one.
    if (pool == nullptr || !pool->gameObject().activeInHierarchy())
        return false;
    // The coins leave from the reward's icon on the button.
    const auto* button = collectButton.Get();
    const Engine::Image* icon = button != nullptr ? button->imageIcon.Get() : nullptr;
    // Falls back to the button when it has no icon; the cast gives both branches a common pointer
    // type.
    const Engine::Component* from = icon != nullptr ? static_cast<const Engine::Component*>(icon) : button;
    const auto* rect = from != nullptr ? from->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    // The centre is converted from screen space to the pool's layer. Without a rectangle a default
    // point is used, since a missing start position must not cost the player the reward.
    const Engine::Vec2 at =
        rect != nullptr ? PointInLayer(*pool, rect->screenRect().Center()) : Engine::Vec2{};
    // The full reward is passed once for the circle, not once per particle.
    pool->SpawnCircle(at, kRewardRadius, kRewardParticles, kRewardDelay, reward);
    return true;
}

APIARY_REGISTER_COMPONENT(LevelUpQueenPopup);

}  // namespace Modules::Game::WorkerZone::UI
