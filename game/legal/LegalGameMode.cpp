/*
 * Decides at activation whether the player must be asked for consent or can go on at once.
 * Activate renews the login reminders, then either shows the legal screen and popup or calls
 * SwitchToNextGameMode itself. In the first case the mode waits until the popup's Submit makes
 * that call with true. The services are looked up once in Awake, and each is checked before use,
 * so a missing one skips its step.
 */
#include "game/legal/LegalGameMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/analytics/FacebookManager.h"
#include "framework/analytics/GameAnalyticsManager.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/legal/LegalManager.h"
#include "framework/notifications/LoginNotificationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/tutorial/managers/TutorialManager.h"
#include "game/worldmap/components/WorldMapCameraComponent.h"
#include "game/worldmap/components/WorldMapComponent.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::Common::Components {

using Framework::Services::ServiceContainer;

void LegalGameMode::Awake() {
    gameModeManager_ = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
    legalManager_ = ServiceContainer::Get<Framework::Legal::LegalManager>();
    loginNotificationManager_ = ServiceContainer::Get<Framework::Notifications::LoginNotificationManager>();
    popupManager_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    screenManager_ = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    tutorialManager_ = ServiceContainer::Get<Tutorial::Managers::TutorialManager>();
}

void LegalGameMode::Activate(const Framework::GameModes::GameModeArgs* args) {
    GameModeBehaviour::Activate(args);
    // Done before the consent check, so reminders are renewed even on a start that stops at the
    // question. Clearing comes before sending: a second start on the same day then leaves one set
    // of reminders, not two.
    if (auto* reminders = loginNotificationManager_.Get()) {
        reminders->ClearLoginNotifications();
        reminders->SendLoginNotifications();
    }
    const Framework::Legal::LegalManager* legal = legalManager_.Get();
    // Both answers are needed; one alone still brings up the question. Without a legal manager the
    // question is asked as well.
    if (legal != nullptr && legal->HasConfirmedPrivacy() && legal->HasConfirmedTermsOfService()) {
        SwitchToNextGameMode(false);
        return;
    }
    if (auto* screens = screenManager_.Get())
        screens->Show(legalScreenId);
    if (auto* popups = popupManager_.Get())
        popups->Show(legalPopupId);
}

// Hides both by id, whether or not Activate showed them, since an accepted start passes through
// this mode without showing either.
void LegalGameMode::Deactivate() {
    GameModeBehaviour::Deactivate();
    if (auto* screens = screenManager_.Get())
        screens->Hide(legalScreenId);
    if (auto* popups = popupManager_.Get())
        popups->Hide(legalPopupId);
}

// Reached from Activate with false and from the popup with true. Only the latter retries the
// analytics services, and it does so before any mode switch, even if there is no mode manager to
// switch with.
void LegalGameMode::SwitchToNextGameMode(bool isFirstLogin) {
    if (isFirstLogin) {
        // Their own start-up attempt ran before the player had answered.
        if (auto* social = ServiceContainer::Get<Framework::Analytics::FacebookManager>())
            social->TryInitialize();
        if (auto* analytics = ServiceContainer::Get<Framework::Analytics::GameAnalyticsManager>())
            analytics->TryInitialize();
    }
    auto* modes = gameModeManager_.Get();
    if (modes == nullptr)
        return;
    const auto* tutorial = tutorialManager_.Get();
    // A missing tutorial manager counts as an unfinished tutorial, so the player goes to the
    // worker zone and not to the configured next mode.
    if (tutorial != nullptr && tutorial->IsTutorialComplete()) {
        modes->SwitchTo(gameModeIdNext);
        return;
    }
    // The tutorial takes place in the first worker zone; the map stays out of sight until it is done.
    if (auto* camera = world().FindObjectOfType<WorldMap::Components::WorldMapCameraComponent>(true))
        camera->gameObject().SetActive(false);
    if (auto* map = world().FindObjectOfType<WorldMap::Components::WorldMapComponent>(true))
        map->gameObject().SetActive(false);
    Zone::DataObjects::ShowZoneGameModeArgs args;
    args.zoneId = kFirstZoneId;
    modes->SwitchTo("workerzone", &args);
}

APIARY_REGISTER_COMPONENT(LegalGameMode);

}  // namespace Modules::Game::Common::Components
