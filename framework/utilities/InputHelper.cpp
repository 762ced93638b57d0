/*
 * Combines two systems of a world: Input tells which pointers are active, and the
 * PointerDispatcher tells whether each is over an interface element. Touches are looked at first,
 * and the mouse counts only when there are none.
 */
#include "framework/utilities/InputHelper.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerDispatcher.h"

namespace Modules::Framework::Utilities {

bool InputHelper::IsPointerOverUI(const Engine::World& world) {
    const auto* input = world.FindSystem<Engine::Input>();
    const auto* dispatcher = world.FindSystem<Engine::PointerDispatcher>();
    if (input == nullptr || dispatcher == nullptr)
        return false;
    if (input->touchCount() > 0) {
        for (const Engine::Touch& touch : input->touches()) {
            if (dispatcher->IsPointerOverUI(touch.fingerId))
                return true;
        }
        // Returning here keeps a mouse press in the same frame from overruling touches that are
        // all over open ground.
        return false;
    }
    return input->GetMouseButtonDown(Engine::Input::kLeftButton) &&
           dispatcher->IsPointerOverUI(Engine::kMousePointerId);
}

bool InputHelper::IsPointerOverUI() {
    const Engine::World* world = Engine::World::Current();
    return world != nullptr && IsPointerOverUI(*world);
}

}  // namespace Modules::Framework::Utilities
