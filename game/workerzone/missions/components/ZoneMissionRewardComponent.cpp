/*
 * Routes the reward of a completed zone mission either to the mission's item on screen or straight
 * to the balance. Awake looks up the services and subscribes to the completion event; after that
 * all the work happens in the event handler, which tries the item first and falls through to the
 * credit.
 */
#include "game/workerzone/missions/components/ZoneMissionRewardComponent.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"
#include "game/workerzone/ui/ZoneMissionItem.h"

namespace Modules::Game::WorkerZone::Missions::Components {

using Framework::Services::ServiceContainer;

void ZoneMissionRewardComponent::Awake() {
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    screenManager_ = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    // A manager on the same game object takes precedence; the service container is only the
    // fallback.
    auto* missions = gameObject().GetComponent<Managers::ZoneMissionManager>();
    if (missions == nullptr)
        missions = ServiceContainer::Get<Managers::ZoneMissionManager>();
    if (missions != nullptr)
        missions->onZoneMissionComplete.Add(
            [this](const WorkerZone::Events::ZoneMissionCompleteEvent& e) { OnZoneMissionComplete(e); },
            this);
}

void ZoneMissionRewardComponent::OnZoneMissionComplete(
    const WorkerZone::Events::ZoneMissionCompleteEvent& e) {
    const auto* screens = screenManager_.Get();
    auto* screen = screens != nullptr ? screens->Find<UI::WorkerZoneScreen>(kWorkerZoneScreenId) : nullptr;
    // A screen can be found without being shown, and then its items must not be given the reward.
    if (screen != nullptr && screen->gameObject().activeInHierarchy()) {
        if (UI::ZoneMissionItem* item = screen->FindZoneMissionItem(e.zoneMissionId)) {
            item->Complete(e.reward);
            // Leaving here is what prevents a second payment, as the code below credits the same
            // reward.
            return;
        }
    }
    if (auto* currencies = currencyManager_.Get())
        currencies->Credit(e.reward);
}

APIARY_REGISTER_COMPONENT(ZoneMissionRewardComponent);

}  // namespace Modules::Game::WorkerZone::Missions::Components
