#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Scenes.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/PointerDispatcher.h"

namespace Modules::Game::Testing {

// The game's main scene over the content folder of the source tree, with a memory store: the services the
// game makes, the game modes, the zone camera and the pointer path of the app. The content root and the
// asset caches are put back afterwards, so fixtures over other content are not disturbed.
class ShippedMainScene {
public:
    explicit ShippedMainScene(float frame) : frame_(frame) {
        Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
        Engine::Assets::Clear();
        Engine::PreferenceStore::SetCurrent(&store_);
        world = std::make_unique<Engine::World>();
        world->System<Engine::PointerDispatcher>();
        loaded = world->System<Engine::Scenes>().Load("main");
        world->StepFrames(2, frame);
    }
    ~ShippedMainScene() {
        world.reset();
        Engine::PreferenceStore::SetCurrent(nullptr);
        Engine::Content::SetRoot(previousRoot_);
        Engine::Assets::Clear();
    }
    ShippedMainScene(const ShippedMainScene&) = delete;
    ShippedMainScene& operator=(const ShippedMainScene&) = delete;

    // A finger on a screen point through the app's pointer path: down in one frame, up in the next.
    void TapAt(Engine::Vec2 point) {
        auto& input = world->System<Engine::Input>();
        input.InjectMouseMove(point);
        input.InjectMouseButton(Engine::Input::kLeftButton, true, point);
        world->Step(frame_);
        input.InjectMouseButton(Engine::Input::kLeftButton, false, point);
        world->Step(frame_);
    }

private:
    // Declared first: they outlive the world.
    std::string previousRoot_ = Engine::Content::Root();
    Engine::MemoryPreferenceStore store_;
    float frame_;

public:
    Engine::LogCapture log;  // the scene's load is captured too
    std::unique_ptr<Engine::World> world;
    bool loaded = false;
};

}  // namespace Modules::Game::Testing
