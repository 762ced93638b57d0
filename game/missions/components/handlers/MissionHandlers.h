#pragma once

#include "game/missions/components/handlers/MissionHandler.h"

namespace Modules::Game::Missions::Components::Handlers {

// One handler per mission kind; each listens to the manager of its name in the service container and ends
// its subscriptions with itself.

class BuildGeneratorsMissionHandler : public MissionHandler {
public:
    void Awake() override;
};

class BuildStoragesMissionHandler : public MissionHandler {
public:
    void Awake() override;
};

class BuildWorkersMissionHandler : public MissionHandler {
public:
    void Awake() override;
};

class UpgradeBaseMissionHandler : public MissionHandler {
public:
    void Awake() override;
};

class UpgradeQueenMissionHandler : public MissionHandler {
public:
    void Awake() override;
};

class EmptyBoosterMissionHandler : public MissionHandler {
public:
    void Awake() override;
};

class CollectResourcesMissionHandler : public MissionHandler {
public:
    void Awake() override;
};

}  // namespace Modules::Game::Missions::Components::Handlers
