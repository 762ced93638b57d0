#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/tutorial/components/TutorialComponent.h"

namespace Modules::Framework::GameModes {
class GameModeManager;
}
namespace Modules::Game::WorkerZone::Components {
class BaseComponent;
class GeneratorComponent;
class StorageComponent;
class WorkerZoneCameraComponent;
class WorkerZoneComponent;
}  // namespace Modules::Game::WorkerZone::Components

namespace Modules::Game::Tutorial::Components {

// Base of the steps played in a worker zone. A step looks at itself when a worker zone is shown and when any
// step was done; if it is next, it runs its entry (Enter). The lookups answer null when something on the way
// is missing, so a step that comes up on the world map shows its panel and points at nothing.
class TutorialWorkerZoneComponent : public TutorialComponent {
public:
    void Awake() override;

    // The step's entry: show, or complete at once what is already done.
    virtual void Enter() = 0;

    WorkerZone::Components::WorkerZoneComponent* FindWorkerZoneComponent() const;
    WorkerZone::Components::GeneratorComponent* FindGeneratorById(std::int32_t generatorId) const;
    WorkerZone::Components::StorageComponent* FindStorageById(std::int32_t storageId) const;
    WorkerZone::Components::BaseComponent* FindBase() const;
    WorkerZone::Components::WorkerZoneCameraComponent* FindCamera() const;
    void MoveCameraTo(Engine::Vec2 position) const;

    Framework::GameModes::GameModeManager* gameModeManager() const { return gameModeManager_.Get(); }

private:
    Engine::Ref<Framework::GameModes::GameModeManager> gameModeManager_;
};

}  // namespace Modules::Game::Tutorial::Components
