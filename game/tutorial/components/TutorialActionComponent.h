#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/components/TutorialArrowComponent.h"
#include "game/tutorial/components/TutorialWorkerZoneComponent.h"

namespace Modules::Framework::UI::Popups {
class PopupManager;
}
namespace Modules::Game::WorkerZone::Managers {
class GeneratorManager;
class StorageManager;
class WorkerManager;
}  // namespace Modules::Game::WorkerZone::Managers

namespace Modules::Game::Tutorial::Components {

// An action step: its panel says what to do and its arrow points at the building to tap, then, once that
// building's popup is open, at the popup's button. It is done by the managers' event of the action.
class TutorialActionComponent : public TutorialWorkerZoneComponent {
public:
    Engine::ObjectRef<TutorialArrowComponent> tutorialArrow{Engine::kOptionalRef};
    // The step's hint panel: put away while the step's popup is open, whose buttons it would cover.
    Engine::ObjectRef<Engine::GameObject> panelHint{Engine::kOptionalRef};

    void Awake() override;
    void Enter() override { UpdateTutorial(); }
    void Show() override;
    void Hide() override;
    // Every frame (checkAtRuntime): the arrow moves to the popup's button while the step's popup is open and
    // back to the building when it closes.
    void CheckRuntime() override;

    // Shows the step, or completes at once what the player has already done.
    virtual void UpdateTutorial() = 0;
    // The building to tap, in the shown zone.
    virtual Engine::GameObject* FindTarget() const = 0;
    // The button to tap in the step's open popup; null while it is not open.
    virtual Engine::RectTransform* FindControl() const = 0;

    // The popups close themselves after an unlock; after an upgrade or a new bee they stay open.
    void Complete(bool closePopups);

protected:
    Framework::UI::Popups::PopupManager* popupManager() const { return popupManager_.Get(); }
    WorkerZone::Managers::GeneratorManager* generatorManager() const { return generatorManager_.Get(); }
    WorkerZone::Managers::StorageManager* storageManager() const { return storageManager_.Get(); }
    WorkerZone::Managers::WorkerManager* workerManager() const { return workerManager_.Get(); }
    // The handlers of the completing events act only on a visible step that is not done yet.
    bool IsWaiting() const { return IsVisible() && !IsTutorialDone(); }

    template <class V>
    void VisitAction(V& v) {
        TutorialComponent::Visit(v);
        v("tutorialArrow", tutorialArrow);
        v("panelHint", panelHint);
    }

private:
    Engine::Ref<Framework::UI::Popups::PopupManager> popupManager_;
    Engine::Ref<WorkerZone::Managers::GeneratorManager> generatorManager_;
    Engine::Ref<WorkerZone::Managers::StorageManager> storageManager_;
    Engine::Ref<WorkerZone::Managers::WorkerManager> workerManager_;
};

// The steps on one generator of the zone: they point at it.
class TutorialGeneratorActionComponent : public TutorialActionComponent {
public:
    std::int32_t generatorId = 0;

    Engine::GameObject* FindTarget() const override;

    template <class V>
    void Visit(V& v) {
        VisitAction(v);
        v("generatorId", generatorId);
    }
};

// Unlock a generator: done by its unlock (or an upgrade, whichever comes first); already done when it is
// unlocked as the step comes up.
class TutorialUnlockGeneratorComponent : public TutorialGeneratorActionComponent {
public:
    void Awake() override;
    void UpdateTutorial() override;
    Engine::RectTransform* FindControl() const override;
};

// Upgrade a generator: waits while the generator is locked; already done when it was upgraded beyond its
// first level before the step came up.
class TutorialUpgradeGeneratorComponent : public TutorialGeneratorActionComponent {
public:
    void Awake() override;
    void UpdateTutorial() override;
    Engine::RectTransform* FindControl() const override;
};

// Unlock a storage: already done when it is unlocked as the step comes up.
class TutorialUnlockStorageComponent : public TutorialActionComponent {
public:
    std::int32_t storageId = 0;

    void Awake() override;
    void UpdateTutorial() override;
    Engine::GameObject* FindTarget() const override;
    Engine::RectTransform* FindControl() const override;

    template <class V>
    void Visit(V& v) {
        VisitAction(v);
        v("storageId", storageId);
    }
};

// Build a worker: points at the zone's base; done by a bee bought in any zone; already done when the shown
// zone has a bee as the step comes up.
class TutorialBuildWorkerComponent : public TutorialActionComponent {
public:
    void Awake() override;
    void UpdateTutorial() override;
    Engine::GameObject* FindTarget() const override;
    Engine::RectTransform* FindControl() const override;

    template <class V>
    void Visit(V& v) {
        VisitAction(v);
    }
};

}  // namespace Modules::Game::Tutorial::Components
