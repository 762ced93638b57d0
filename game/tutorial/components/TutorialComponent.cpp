/*
 * Gives a tutorial step its visibility and its answers about the chain. Showing and hiding switch
 * the step's own object, while progress is asked of and reported to the manager fetched in Awake,
 * so the step holds no done flag itself. Without a manager, Proceed and Skip do nothing and no
 * step counts as done.
 */
#include "game/tutorial/components/TutorialComponent.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/tutorial/managers/TutorialManager.h"

namespace Modules::Game::Tutorial::Components {

void TutorialComponent::Awake() {
    tutorialManager_ = Framework::Services::ServiceContainer::Get<Managers::TutorialManager>();
}

void TutorialComponent::Show() {
    gameObject().SetActive(true);
}

void TutorialComponent::Hide() {
    gameObject().SetActive(false);
}

void TutorialComponent::Proceed() {
    if (auto* manager = tutorialManager())
        manager->MarkDone(tutorialId);
}

void TutorialComponent::Skip() {
    if (auto* manager = tutorialManager())
        manager->MarkAllDone();
}

bool TutorialComponent::IsVisible() const {
    return gameObject().activeSelf();
}

bool TutorialComponent::IsTutorialDone() const {
    const auto* manager = tutorialManager();
    return manager != nullptr && manager->IsTutorialDone(tutorialId);
}

bool TutorialComponent::IsPreviousTutorialDone() const {
    if (tutorialIdPrevious.empty())
        return true;
    const auto* manager = tutorialManager();
    return manager != nullptr && manager->IsTutorialDone(tutorialIdPrevious);
}

bool TutorialComponent::IsTutorialNext() const {
    const auto* manager = tutorialManager();
    // The null check has to come first: IsTutorialDone answers false without a manager, which
    // alone would let the step pass as not done.
    return manager != nullptr && !manager->IsAnyTutorialVisible() && !IsTutorialDone() &&
           IsPreviousTutorialDone();
}

APIARY_REGISTER_COMPONENT(TutorialComponent);

}  // namespace Modules::Game::Tutorial::Components
