#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"

namespace Modules::Framework::UI::Widgets::Testing {

// A world with one screen-space canvas whose taps go the whole way: injected into Input, dispatched by the
// PointerDispatcher, one frame for the press and one for the release.
//
// Controls are built detached (Detached, Child) so that their references can be set before they wake, then
// put on the canvas with Show.
class UiWorld {
public:
    static constexpr float kFrame = 0.1f;

    Engine::World world;
    Engine::Input& input = world.System<Engine::Input>();
    Engine::PointerDispatcher& pointers = world.System<Engine::PointerDispatcher>();
    Engine::GameObject& canvas = MakeCanvas();

    // A rectangle `offset` pixels from the centre of the screen, with an Image that takes taps; not yet in
    // the scene.
    std::unique_ptr<Engine::GameObject> Detached(std::string name, Engine::Vec2 offset = {},
                                                 Engine::Vec2 size = {200, 100}) {
        auto object = world.CreateDetached(std::move(name));
        Dress(*object, offset, size);
        return object;
    }
    // A rectangle inside `parent` (detached or not), `offset` pixels from the parent's centre.
    Engine::GameObject& Child(Engine::GameObject& parent, std::string name, Engine::Vec2 offset = {},
                              Engine::Vec2 size = {200, 100}) {
        auto& child = world.Adopt(world.CreateDetached(std::move(name)), &parent);
        Dress(child, offset, size);
        return child;
    }
    // Puts a detached control on the canvas; it wakes here.
    Engine::GameObject& Show(std::unique_ptr<Engine::GameObject> object) {
        return world.Adopt(std::move(object), &canvas);
    }

    static Engine::Vec2 CentreOf(const Engine::GameObject& object) {
        return object.GetComponent<Engine::RectTransform>()->screenRect().Center();
    }
    void Tap(Engine::Vec2 screenPoint) {
        input.InjectMouseButton(Engine::Input::kLeftButton, true, screenPoint);
        world.Step(kFrame);
        input.InjectMouseButton(Engine::Input::kLeftButton, false, screenPoint);
        world.Step(kFrame);
    }
    void Tap(const Engine::GameObject& object) { Tap(CentreOf(object)); }
    // Whole frames: taps and waits then land on known clock times.
    void Wait(float seconds) { world.StepFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

private:
    Engine::GameObject& MakeCanvas() {
        auto& object = world.CreateObject("Canvas");
        object.AddComponent<Engine::Canvas>();
        return object;
    }
    static void Dress(Engine::GameObject& object, Engine::Vec2 offset, Engine::Vec2 size) {
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.size = size;
        rect.SetAnchoredPosition(offset);
        object.AddComponent<Engine::Image>();
    }
};

}  // namespace Modules::Framework::UI::Widgets::Testing
