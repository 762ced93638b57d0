#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"

namespace Modules::Game::Missions::DataObjects::Missions {

// One kind of global mission: what it asks for, the range its target is drawn from and the range of its
// reward. A definition document names its kind in "type"; each kind names the handler component that
// counts its progress, and the base kind a handler that counts nothing.
struct MissionDefinition {
    virtual ~MissionDefinition() = default;

    std::int32_t missionType = 0;  // unique over the definitions
    std::string name;              // localization key of the title
    std::string description;       // localization key of the objective
    Engine::AssetRef<Engine::Sprite> thumbnail;
    // Targets and rewards are drawn from [min, max): the maximum itself is never drawn.
    std::int32_t amountRequiredMin = 1;
    std::int32_t amountRequiredMax = 10;
    std::int32_t currencyIdReward = 0;
    std::int32_t rewardMin = 10;
    std::int32_t rewardMax = 20;

    // The registered component name of the handler that serves this kind.
    virtual std::string missionHandlerType() const { return "MissionHandler"; }

    template <class V>
    void Visit(V& v) {
        v("missionType", missionType);
        v("name", name);
        v("description", description);
        v("thumbnail", thumbnail);
        v("amountRequiredMin", amountRequiredMin);
        v("amountRequiredMax", amountRequiredMax);
        v("currencyIdReward", currencyIdReward);
        v("rewardMin", rewardMin);
        v("rewardMax", rewardMax);
    }
};

// Generators unlocked or upgraded, in any worker zone.
struct BuildGeneratorsMissionDefinition : MissionDefinition {
    std::string missionHandlerType() const override { return "BuildGeneratorsMissionHandler"; }
};
// Storages unlocked or upgraded, in any worker zone.
struct BuildStoragesMissionDefinition : MissionDefinition {
    std::string missionHandlerType() const override { return "BuildStoragesMissionHandler"; }
};
// Worker bees bought, in any worker zone.
struct BuildWorkersMissionDefinition : MissionDefinition {
    std::string missionHandlerType() const override { return "BuildWorkersMissionHandler"; }
};
// Base upgrades, in any worker zone.
struct UpgradeBaseMissionDefinition : MissionDefinition {
    std::string missionHandlerType() const override { return "UpgradeBaseMissionHandler"; }
};
// Queen level-ups, in any worker zone.
struct UpgradeQueenMissionDefinition : MissionDefinition {
    std::string missionHandlerType() const override { return "UpgradeQueenMissionHandler"; }
};
// Booster charges used up, in any worker zone.
struct EmptyBoosterMissionDefinition : MissionDefinition {
    std::string missionHandlerType() const override { return "EmptyBoosterMissionHandler"; }
};
// Field resources tapped, in any worker zone.
struct CollectResourcesMissionDefinition : MissionDefinition {
    std::string missionHandlerType() const override { return "CollectResourcesMissionHandler"; }
};

// Every mission kind the game can draw, one document each.
struct MissionDefinitions {
    std::vector<Engine::AssetRef<MissionDefinition>> missionDefinitions;

    // The first loaded definition of that kind, or nothing.
    const MissionDefinition* FindByType(std::int32_t missionType) const {
        for (const auto& ref : missionDefinitions) {
            const MissionDefinition* d = ref.Get();
            if (d != nullptr && d->missionType == missionType)
                return d;
        }
        return nullptr;
    }
    // For the authoring tools: refused when that definition is listed already.
    void Add(Engine::AssetRef<MissionDefinition> definition) {
        for (const auto& ref : missionDefinitions) {
            if (ref.name == definition.name)
                return;
        }
        missionDefinitions.push_back(std::move(definition));
    }
    void Clear() { missionDefinitions.clear(); }

    auto begin() const { return missionDefinitions.begin(); }
    auto end() const { return missionDefinitions.end(); }

    template <class V>
    void Visit(V& v) {
        v("missionDefinitions", missionDefinitions);
    }
};

}  // namespace Modules::Game::Missions::DataObjects::Missions
