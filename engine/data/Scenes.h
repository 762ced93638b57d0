#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"

namespace Engine {

class Template;

// A scene load in progress. progress runs up to 0.9 while the scene is read and stays there until
// allowSceneActivation is set; activation replaces the scene and brings progress to 1.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

// Loads scenes by name from content/scenes/. Loading replaces every root object except those kept on load.
class Scenes : public WorldSystem {
public:
    explicit Scenes(World& world) : world_(world) {}
    FramePhase Phase() const override { return FramePhase::Input; }
    void Step(World& world) override;

    // At once: clears the scene and builds the named one. False (and an error logged) if there is none.
    bool Load(const std::string& name);
    // Over the next frames, as a phone would stream it.
    std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name);
    const std::string& activeScene() const { return active_; }

private:
    World& world_;
    std::string active_;
    std::shared_ptr<SceneLoadOperation> pending_;
    const Template* pendingTemplate_ = nullptr;
    int stage_ = 0;
};

}  // namespace Engine
