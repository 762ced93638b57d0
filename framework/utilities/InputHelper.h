#pragma once

namespace Engine {
class World;
}

namespace Modules::Framework::Utilities {

class InputHelper {
public:
    // Whether this frame's pointer input belongs to the user interface, so the world behind it must leave it
    // alone. With touches: true as soon as one touch, in the input system's order, is over a user-interface
    // element. Without: true when the left mouse button went down in this frame over one.
    //
    // The answer is the pointer dispatcher's hit test of this frame's input phase, so a press that a button
    // took stays the button's even if the button hides itself before the world asks. A world without a
    // pointer dispatcher hands no pointer to any user interface, so nothing is over one there.
    static bool IsPointerOverUI(const Engine::World& world);
    // The same for Engine::World::Current(); false when there is no world.
    static bool IsPointerOverUI();
};

}  // namespace Modules::Framework::Utilities
