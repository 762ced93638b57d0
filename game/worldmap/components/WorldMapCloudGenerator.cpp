/*
 * Places a first batch of clouds in Awake, then adds one whenever timer_ reaches RunningTimer,
 * drawing a new interval after each.
 */
#include "game/worldmap/components/WorldMapCloudGenerator.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

void WorldMapCloudGenerator::Awake() {
    DrawRunningTimer();
    Engine::Random& random = Engine::Random::Shared();
    for (int i = 0; i < kStartClouds; ++i) {
        const int a = random.Range(-25, 10);
        const int b = random.Range(-30, 30);
        // Negating a puts x between -10 and 25, so these clouds begin well past the spawn edge at
        // -25 and part of the way to their target at 30.
        SpawnCloud(static_cast<float>(-a), static_cast<float>(b));
        DrawRunningTimer();
    }
}

void WorldMapCloudGenerator::Update() {
    timer_ += world().time().deltaTime;
    if (RunningTimer > timer_)
        return;
    // Starting again from 0 drops the overshoot: an interval of 5 reached at 5.3 loses the 0.3,
    // and a long frame still spawns just one cloud.
    timer_ = 0;
    SpawnCloud(kSpawnX, static_cast<float>(Engine::Random::Shared().Range(-30, 30)));
    DrawRunningTimer();
}

void WorldMapCloudGenerator::DrawRunningTimer() {
    RunningTimer = Engine::Random::Shared().Range(CloudDelayMin, CloudDelayMax);
}

void WorldMapCloudGenerator::SpawnCloud(float x, float y) {
    const Engine::Template* prefab = CloudPrefab.Get();
    if (prefab == nullptr)
        return;
    if (Engine::GameObject* cloud = Engine::Instantiate(world(), *prefab, CloudFolder.Get()))
        cloud->transform().SetPosition({x, y, 0});
}

APIARY_REGISTER_COMPONENT(WorldMapCloudGenerator);
