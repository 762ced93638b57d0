#pragma once

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace Modules::Framework::UI::Widgets {

// Every tap that a framework button took (an enabled state button, a submit button, a check box), for
// feedback that belongs to no button in particular, such as the click sound.
class ButtonTapFeedback : public Engine::WorldSystem {
public:
    explicit ButtonTapFeedback(Engine::World&) {}

    Engine::FramePhase Phase() const override { return Engine::FramePhase::Input; }
    void Step(Engine::World&) override {}

    Engine::Event<> onTap;

    static ButtonTapFeedback& Of(Engine::World& world) { return world.System<ButtonTapFeedback>(); }
    // Raises onTap of the world's feedback, if anyone made it.
    static void Tapped(Engine::World& world) {
        if (auto* feedback = world.FindSystem<ButtonTapFeedback>())
            feedback->onTap.Raise();
    }
};

}  // namespace Modules::Framework::UI::Widgets
