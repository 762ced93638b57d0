#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Template.h"

// Sends clouds across the world map: four scattered over it at the start, then one from the left edge at
// random intervals between CloudDelayMin and CloudDelayMax seconds, all under CloudFolder.
class WorldMapCloudGenerator : public Engine::Component {
public:
    static constexpr int kStartClouds = 4;
    static constexpr float kSpawnX = -25;

    Engine::AssetRef<Engine::Template> CloudPrefab;
    Engine::ObjectRef<Engine::GameObject> CloudFolder;
    float RunningTimer = 0;
    float CloudDelayMin = 5;
    float CloudDelayMax = 10;

    void Awake() override;
    void Update() override;

    float timer() const { return timer_; }

    template <class V>
    void Visit(V& v) {
        v("CloudPrefab", CloudPrefab);
        v("CloudFolder", CloudFolder);
        v("CloudDelayMin", CloudDelayMin);
        v("CloudDelayMax", CloudDelayMax);
    }

private:
    void DrawRunningTimer();
    void SpawnCloud(float x, float y);

    float timer_ = 0;
};
