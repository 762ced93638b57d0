#pragma once

#include "engine/data/ObjectRef.h"
#include "framework/ui/widgets/SubmitButton.h"
#include "game/tutorial/components/TutorialWorkerZoneComponent.h"

namespace Modules::Game::Tutorial::Components {

// A story panel: the player reads it and closes it with its continue control, or skips the whole tutorial.
class TutorialStoryComponent : public TutorialWorkerZoneComponent {
public:
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> continueButton{Engine::kOptionalRef};
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> skipButton{Engine::kOptionalRef};

    void Awake() override;
    void Enter() override { Show(); }

    template <class V>
    void Visit(V& v) {
        TutorialComponent::Visit(v);
        v("continueButton", continueButton);
        v("skipButton", skipButton);
    }
};

}  // namespace Modules::Game::Tutorial::Components
