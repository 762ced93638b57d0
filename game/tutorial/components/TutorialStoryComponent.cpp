#include "game/tutorial/components/TutorialStoryComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::Tutorial::Components {

void TutorialStoryComponent::Awake() {
    TutorialWorkerZoneComponent::Awake();
    // Events cannot be bound in templates: the step listens to its controls itself.
    if (auto* button = continueButton.Get())
        button->onClickComplete.Add([this] { Proceed(); }, this);
    if (auto* button = skipButton.Get())
        button->onClickComplete.Add([this] { Skip(); }, this);
}

APIARY_REGISTER_COMPONENT(TutorialStoryComponent);

}  // namespace Modules::Game::Tutorial::Components
