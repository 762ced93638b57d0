/*
 * Runs the tutorial steps that ask the player to act on a building, from the moment a step comes
 * up until its action is done. Entering a step calls its UpdateTutorial, which completes it at
 * once if the action was done earlier, and otherwise shows it or, for an upgrade on a locked
 * generator, leaves it waiting. While the step is visible, CheckRuntime keeps the arrow on what
 * FindControl or FindTarget returns. Handlers added to the worker zone managers in Awake end the
 * step through Complete, which reports it to the tutorial manager.
 */
#include "game/tutorial/components/TutorialActionComponent.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/tutorial/managers/TutorialManager.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/ui/BuildingPopups.h"

namespace Modules::Game::Tutorial::Components {

using Framework::Services::ServiceContainer;
namespace UI = WorkerZone::UI;

namespace {
// The popup of that kind while it is open and not closing.
template <class Popup>
Popup* OpenPopup(const Framework::UI::Popups::PopupManager* popups, const char* popupId) {
    auto* popup = popups != nullptr ? popups->Find<Popup>(popupId) : nullptr;
    // A popup that is closing counts as closed, so the arrow goes back to the building without
    // waiting for it to disappear.
    return popup != nullptr && !popup->isHiding() ? popup : nullptr;
}

// Null for an unset button, which the callers pass on as if the popup were not open.
template <class Button>
Engine::RectTransform* RectOf(const Engine::ObjectRef<Button>& button) {
    const auto* control = button.Get();
    return control != nullptr ? control->gameObject().template GetComponent<Engine::RectTransform>()
                              : nullptr;
}

// Passes a failed lookup on as null, so the FindTarget methods need no check of their own.
Engine::GameObject* ObjectOf(const Engine::Component* component) {
    return component != nullptr ? &component->gameObject() : nullptr;
}
}  // namespace

// The derived steps call this before they subscribe, since they reach the managers through the
// references set here. Each of them skips its subscription when the manager is null, so the order
// matters.
void TutorialActionComponent::Awake() {
    TutorialWorkerZoneComponent::Awake();
    popupManager_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    generatorManager_ = ServiceContainer::Get<WorkerZone::Managers::GeneratorManager>();
    storageManager_ = ServiceContainer::Get<WorkerZone::Managers::StorageManager>();
    workerManager_ = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
}

void TutorialActionComponent::Show() {
    TutorialComponent::Show();
    auto* arrow = tutorialArrow.Get();
    if (arrow == nullptr)
        return;
    Engine::GameObject* target = FindTarget();
    // The panel stays up without an arrow. CheckRuntime switches the arrow on once a target can be
    // found.
    if (target == nullptr) {
        arrow->gameObject().SetActive(false);
        return;
    }
    // The target is set before the arrow is activated, so it does not come up on an earlier one.
    arrow->Follow(*target);
    arrow->gameObject().SetActive(true);
    arrow->StartAnimation();
    // The camera is moved only here and not in the check for each frame, which would pull it back
    // whenever the player moved it.
    MoveCameraTo(target->transform().position().xy());
}

void TutorialActionComponent::Hide() {
    TutorialComponent::Hide();
    if (auto* arrow = tutorialArrow.Get())
        arrow->StopAnimation();
}

void TutorialActionComponent::CheckRuntime() {
    if (!IsVisible())
        return;
    // The popup's button goes before the building: while there is a control, the target is not
    // even looked up.
    Engine::RectTransform* control = FindControl();
    // Done before the arrow is tested, so a step without an arrow still puts its hint away.
    if (auto* hint = panelHint.Get())
        hint->SetActive(control == nullptr);
    auto* arrow = tutorialArrow.Get();
    if (arrow == nullptr)
        return;
    if (control != nullptr) {
        // This runs again and again while the step is up, so Follow is called only when the target
        // changes.
        if (!arrow->IsFollowing(*control))
            arrow->Follow(*control);
    } else if (Engine::GameObject* target = FindTarget()) {
        if (!arrow->IsFollowing(*target))
            arrow->Follow(*target);
    } else {
        // The zone was left: nothing to point at until a zone is shown again.
        arrow->gameObject().SetActive(false);
        // Leaves before the last line, which would switch the arrow on again.
        return;
    }
    // Also brings the arrow back after it was switched off for want of a target.
    arrow->gameObject().SetActive(true);
}

// Marking the step done comes last because it can bring up the next step at once, and a chain of
// steps already done completes within the same call. The popups are therefore dealt with first.
// HideAll is not limited to the popup of this step.
void TutorialActionComponent::Complete(bool closePopups) {
    if (closePopups)
        if (auto* popups = popupManager())
            popups->HideAll();
    if (auto* manager = tutorialManager())
        manager->MarkDone(tutorialId);
}

// The generator steps.

Engine::GameObject* TutorialGeneratorActionComponent::FindTarget() const {
    return ObjectOf(FindGeneratorById(generatorId));
}

// Unlock a generator.

void TutorialUnlockGeneratorComponent::Awake() {
    TutorialActionComponent::Awake();
    if (auto* generators = generatorManager()) {
        generators->onUnlockGenerator.Add(
            [this](const WorkerZone::Events::UnlockGeneratorEvent& e) {
                // If an unlock and an upgrade both arrive, the first one marks the step done and
                // IsWaiting turns the second away.
                if (IsWaiting() && e.generatorId == generatorId)
                    Complete(false);
            },
            this);
        generators->onUpgradeGenerator.Add(
            [this](const WorkerZone::Events::UpgradeGeneratorEvent& e) {
                if (IsWaiting() && e.generatorId == generatorId)
                    Complete(false);
            },
            this);
    }
}

void TutorialUnlockGeneratorComponent::UpdateTutorial() {
    const auto* generators = generatorManager();
    // Without a manager the state cannot be asked, so the step is shown and not taken as done.
    if (generators != nullptr && generators->IsGeneratorUnlocked(generatorId)) {
        Complete(false);
        return;
    }
    Show();
}

Engine::RectTransform* TutorialUnlockGeneratorComponent::FindControl() const {
    auto* popup = OpenPopup<UI::UnlockGeneratorPopup>(popupManager(), "unlock_generator");
    // The popup must belong to this step's generator. For a step on 2102, the popup of another
    // generator gives null and the arrow stays on the building.
    return popup != nullptr && popup->generatorId() == generatorId ? RectOf(popup->upgradeButton) : nullptr;
}

// Upgrade a generator.

void TutorialUpgradeGeneratorComponent::Awake() {
    TutorialActionComponent::Awake();
    if (auto* generators = generatorManager()) {
        generators->onUpgradeGenerator.Add(
            [this](const WorkerZone::Events::UpgradeGeneratorEvent& e) {
                if (IsWaiting() && e.generatorId == generatorId)
                    Complete(true);
            },
            this);
        // A step that waited for its generator to be unlocked looks again once it is.
        generators->onUnlockGenerator.Add(
            [this](const WorkerZone::Events::UnlockGeneratorEvent& e) {
                // IsWaiting would not do here: the waiting step was never shown, so it is not
                // visible. The test is whether its turn has come, and Enter then runs
                // UpdateTutorial again.
                if (e.generatorId == generatorId && IsTutorialNext())
                    Enter();
            },
            this);
    }
}

void TutorialUpgradeGeneratorComponent::UpdateTutorial() {
    const auto* generators = generatorManager();
    const auto* data = generators != nullptr ? generators->GetGeneratorDataById(generatorId) : nullptr;
    // Level 0 or no data leaves the step hidden until the unlock handler enters it again. Level 1
    // falls through to Show, and level 2 or more means the upgrade has already been made.
    if (data == nullptr || data->level <= 0)
        return;
    if (data->level > 1) {
        Complete(false);
        return;
    }
    Show();
}

Engine::RectTransform* TutorialUpgradeGeneratorComponent::FindControl() const {
    auto* popup = OpenPopup<UI::UpgradeGeneratorPopup>(popupManager(), "upgrade_generator");
    return popup != nullptr && popup->generatorId() == generatorId ? RectOf(popup->upgradeButton) : nullptr;
}

// Unlock a storage.

void TutorialUnlockStorageComponent::Awake() {
    TutorialActionComponent::Awake();
    if (auto* storages = storageManager())
        storages->onUnlockStorage.Add(
            [this](const WorkerZone::Events::UnlockStorageEvent& e) {
                if (IsWaiting() && e.storageId == storageId)
                    Complete(false);
            },
            this);
}

void TutorialUnlockStorageComponent::UpdateTutorial() {
    const auto* storages = storageManager();
    const auto* data = storages != nullptr ? storages->GetStorageData(storageId) : nullptr;
    // Any level above 0 counts as unlocked, so level 1 completes this step, whereas an upgrade
    // step is only shown at level 1. Missing data leads to Show.
    if (data != nullptr && data->level > 0) {
        Complete(false);
        return;
    }
    Show();
}

Engine::GameObject* TutorialUnlockStorageComponent::FindTarget() const {
    return ObjectOf(FindStorageById(storageId));
}

Engine::RectTransform* TutorialUnlockStorageComponent::FindControl() const {
    auto* popup = OpenPopup<UI::UnlockStoragePopup>(popupManager(), "unlock_storage");
    // As with the generators, a popup opened for a different storage does not draw the arrow.
    return popup != nullptr && popup->storageId() == storageId ? RectOf(popup->unlockButton) : nullptr;
}

// Build a worker.

void TutorialBuildWorkerComponent::Awake() {
    TutorialActionComponent::Awake();
    if (auto* workers = workerManager())
        workers->onBuildWorker.Add(
            [this](const WorkerZone::Events::BuildWorkerEvent&) {
                // The event's zone is not looked at, so only the state of the step decides.
                if (IsWaiting())
                    Complete(true);
            },
            this);
}

void TutorialBuildWorkerComponent::UpdateTutorial() {
    const auto* zone = FindWorkerZoneComponent();
    const auto* workers = workerManager();
    // The count is taken for the shown zone: 0 workers shows the step, 1 completes it. With no
    // zone shown there is nothing to count, so the step comes up and its arrow stays off until a
    // base is found.
    if (zone != nullptr && workers != nullptr && workers->GetNumWorkers(zone->zoneId()) > 0) {
        Complete(false);
        return;
    }
    Show();
}

Engine::GameObject* TutorialBuildWorkerComponent::FindTarget() const {
    return ObjectOf(FindBase());
}

Engine::RectTransform* TutorialBuildWorkerComponent::FindControl() const {
    auto* popup = OpenPopup<UI::UpgradeBasePopup>(popupManager(), "upgrade_base");
    // There is no id to compare, unlike in the generator and storage steps: any open popup of this
    // kind will do.
    return popup != nullptr ? RectOf(popup->buildButton) : nullptr;
}

// Only the concrete steps are registered; their two base classes leave methods pure virtual and
// cannot be created. A new kind of step needs its own line here.
APIARY_REGISTER_COMPONENT(TutorialUnlockGeneratorComponent);
APIARY_REGISTER_COMPONENT(TutorialUpgradeGeneratorComponent);
APIARY_REGISTER_COMPONENT(TutorialUnlockStorageComponent);
APIARY_REGISTER_COMPONENT(TutorialBuildWorkerComponent);

}  // namespace Modules::Game::Tutorial::Components
