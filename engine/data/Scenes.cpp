/*
 * Swaps the current scene for a named one, either within one call or spread over frames. Load
 * looks the template up before it clears anything, so a wrong name leaves the running scene alone.
 * LoadAsync only records the request; Step moves it on by one stage per call and makes the swap in
 * the last.
 */
#include "engine/data/Scenes.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"

namespace Engine {

bool Scenes::Load(const std::string& name) {
    const Template* t = Assets::GetScene(name);
    if (t == nullptr) {
        Log::Error("Scene not found: {0}", name);
        return false;
    }
    world_.ClearScene();
    active_ = name;
    Instantiate(world_, *t, nullptr);
    return true;
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadAsync(const std::string& name) {
    pending_ = std::make_shared<SceneLoadOperation>();
    pending_->sceneName = name;
    pendingTemplate_ = nullptr;
    stage_ = 0;
    return pending_;
}

void Scenes::Step(World&) {
    if (!pending_) return;
    auto op = pending_;
    switch (stage_) {
        case 0:
            op->progress = 0.3f;
            stage_ = 1;
            return;
        case 1:
            pendingTemplate_ = Assets::GetScene(op->sceneName);
            if (pendingTemplate_ == nullptr) {
                Log::Error("Scene not found: {0}", op->sceneName);
                op->failed = true;
                op->isDone = true;
                pending_.reset();
                return;
            }
            op->progress = 0.6f;
            stage_ = 2;
            return;
        case 2:
            op->progress = 0.9f;
            stage_ = 3;
            return;
        default:
            if (!op->allowSceneActivation) return;
            // The request is dropped before Instantiate, because that runs Awake code which may
            // call LoadAsync; a reset afterwards would discard the new request.
            pending_.reset();
            world_.ClearScene();
            active_ = op->sceneName;
            Instantiate(world_, *pendingTemplate_, nullptr);
            op->progress = 1.0f;
            op->isDone = true;
            return;
    }
}

}  // namespace Engine
