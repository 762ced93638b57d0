/*
 * Lets a tutorial step react to the worker zone and to the progress of other steps. Awake
 * subscribes to two events, a game mode being activated and a step being done, and both lead to
 * Enter when the step's turn has come. The lookups start from the active game mode each time and
 * keep no pointer to a zone, so they follow a change of zone.
 */
#include "game/tutorial/components/TutorialWorkerZoneComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/tutorial/managers/TutorialManager.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerZoneCameraComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/components/WorkerZoneGameMode.h"

namespace Modules::Game::Tutorial::Components {

namespace {
constexpr const char* kWorkerZoneMode = "workerzone";
}

void TutorialWorkerZoneComponent::Awake() {
    // The base fetches the tutorial manager, which the second subscription below needs.
    TutorialComponent::Awake();
    gameModeManager_ = Framework::Services::ServiceContainer::Get<Framework::GameModes::GameModeManager>();
    if (auto* modes = gameModeManager_.Get())
        modes->onActivate.Add(
            [this](const Framework::GameModes::Events::GameModeActivateEvent& e) {
                if (e.gameModeId != kWorkerZoneMode)
                    return;
                // A step that came up away from the zones (its panel shown, its arrow pointing at nothing)
                // enters again once a zone is shown, so its arrow finds its target.
                if (IsTutorialNext() || (IsVisible() && !IsTutorialDone()))
                    Enter();
            },
            this);
    if (auto* manager = tutorialManager())
        manager->onTutorialDone.Add(
            [this](const std::string&) {
                // The manager hides the finished step before it reports, so that step no longer
                // blocks its followers. When two steps follow the same one, the first to show
                // itself makes this check fail for the other.
                if (IsTutorialNext())
                    Enter();
            },
            this);
}

WorkerZone::Components::WorkerZoneComponent* TutorialWorkerZoneComponent::FindWorkerZoneComponent() const {
    const auto* modes = gameModeManager();
    const auto* mode =
        modes != nullptr ? modes->FindActiveGameMode<WorkerZone::Components::WorkerZoneGameMode>() : nullptr;
    return mode != nullptr ? mode->GetWorkerZoneComponent() : nullptr;
}

WorkerZone::Components::GeneratorComponent* TutorialWorkerZoneComponent::FindGeneratorById(
    std::int32_t generatorId) const {
    const auto* zone = FindWorkerZoneComponent();
    return zone != nullptr ? zone->FindGeneratorById(generatorId) : nullptr;
}

WorkerZone::Components::StorageComponent* TutorialWorkerZoneComponent::FindStorageById(
    std::int32_t storageId) const {
    const auto* zone = FindWorkerZoneComponent();
    return zone != nullptr ? zone->FindStorageById(storageId) : nullptr;
}

WorkerZone::Components::BaseComponent* TutorialWorkerZoneComponent::FindBase() const {
    const auto* zone = FindWorkerZoneComponent();
    return zone != nullptr ? zone->FindBase() : nullptr;
}

WorkerZone::Components::WorkerZoneCameraComponent* TutorialWorkerZoneComponent::FindCamera() const {
    // Searched for in the world, not through the active mode, so this lookup does not depend on
    // FindWorkerZoneComponent.
    return world().FindObjectOfType<WorkerZone::Components::WorkerZoneCameraComponent>();
}

void TutorialWorkerZoneComponent::MoveCameraTo(Engine::Vec2 position) const {
    if (auto* camera = FindCamera())
        camera->MoveTo(camera->ClampPositionToArea(position));
}

}  // namespace Modules::Game::Tutorial::Components
