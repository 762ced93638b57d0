#include "engine/input/Screen.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

Screen& Screen::Of(World& world) {
    return world.System<Input>().screen();
}

Screen Screen::Current() {
    World* world = World::Current();
    return world != nullptr ? Of(*world) : Screen{};
}

}  // namespace Engine
