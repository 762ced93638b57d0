/*
 * Runs one generator while its zone is shown. Level and goods live in the manager's record, which
 * is looked up by id on each use, so the component itself keeps only the time of its next tick.
 * Awake must resolve the managers before Start draws the first state; from then on Update adds
 * goods once a second, while unlock and upgrade events redraw the picture, effects and display. A
 * tap only opens a popup, and the resulting level change comes back through those events.
 */
#include "game/workerzone/components/GeneratorComponent.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/workerzone/dataobjects/GeneratorPopupArgs.h"
#include "game/workerzone/managers/GeneratorManager.h"

namespace Modules::Game::WorkerZone::Components {

using Framework::Services::ServiceContainer;

void GeneratorComponent::Awake() {
    popupManager_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    generatorManager_ = ServiceContainer::Get<Managers::GeneratorManager>();
    if (Managers::GeneratorManager* generators = generatorManager_.Get()) {
        // The trailing `this` names the component as owner of the handler, so the subscription
        // ends with it; otherwise the lambda would call into a destroyed component.
        generators->onUnlockGenerator.Add(
            [this](const Events::UnlockGeneratorEvent& e) {
                // The manager raises the event for whichever generator changed, so others are
                // filtered out by id.
                if (e.generatorId == generatorId)
                    UpdateParticles();
            },
            this);
        generators->onUpgradeGenerator.Add(
            [this](const Events::UpgradeGeneratorEvent& e) {
                if (e.generatorId == generatorId)
                    UpdateParticles();
            },
            this);
    }
    if (UI::Components::InteractableComponent* tap = interactable.Get())
        tap->onInteraction.Add([this] { OnInteraction(); }, this);
}

void GeneratorComponent::Start() {
    UpdateParticles();
    UpdateHUD();
}

DataObjects::GeneratorData* GeneratorComponent::generatorData() const {
    const Managers::GeneratorManager* generators = generatorManager_.Get();
    return generators != nullptr ? generators->GetGeneratorDataById(generatorId) : nullptr;
}

bool GeneratorComponent::isUnlocked() const {
    const DataObjects::GeneratorData* data = generatorData();
    return data != nullptr && data->level > 0;
}

double GeneratorComponent::amount() const {
    const DataObjects::GeneratorData* data = generatorData();
    return data != nullptr ? data->amount : 0;
}

void GeneratorComponent::UpdateHUD() {
    UI::Components::BuildingHUD* hud = buildingHUD.Get();
    const DataObjects::GeneratorData* data = generatorData();
    // Without a record the display keeps what it last showed.
    if (hud == nullptr || data == nullptr)
        return;
    hud->SetIsUnlocked(data->level > 0);
    hud->SetLevel(data->level);
    hud->SetCurrencyAmount(data->amount);
}

void GeneratorComponent::Update() {
    const double now = world().time().time;
    // timeNext starts at 0, so the first frame with a clock above 0 already ticks. After a tick at
    // 0.1 the next needs a frame later than 1.1.
    if (!(timeNext < now))
        return;
    // One full production per tick however long the frame was: a late frame never adds more.
    const Managers::GeneratorManager* generators = generatorManager_.Get();
    if (DataObjects::GeneratorData* data = generatorData()) {
        // A non-null record implies a non-null manager, so generators needs no check here. The cap
        // also lowers stock: 10 + 5 with capacity 12 gives 12, and a locked generator with
        // capacity 0 drops from 100 to 0.
        data->amount = std::min(data->amount + generators->GetGeneratorProduction(generatorId),
                                generators->GetGeneratorCapacity(generatorId));
    }
    timeNext = now + 1;
    UpdateHUD();
}

bool GeneratorComponent::isCollectable() const {
    const DataObjects::GeneratorData* data = generatorData();
    // The cast matters: 0.01f is slightly below the double 0.01, so a comparison in double would
    // accept exactly 0.01.
    return data != nullptr && data->level > 0 && static_cast<float>(data->amount) > 0.01f;
}

double GeneratorComponent::SubtractAmount(double amountToSubtract) {
    DataObjects::GeneratorData* data = generatorData();
    if (data == nullptr)
        return 0;
    // With 15 held and 50 asked, 15 is taken and 0 stays.
    const double taken = std::min(data->amount, amountToSubtract);
    data->amount -= taken;
    return taken;
}

void GeneratorComponent::OnInteraction() {
    Framework::UI::Popups::PopupManager* popups = popupManager_.Get();
    if (popups == nullptr)
        return;
    if (isUnlocked()) {
        const DataObjects::UpgradeGeneratorPopupArgs args(generatorId);
        popups->Show("upgrade_generator", &args);
    } else {
        const DataObjects::UnlockGeneratorPopupArgs args(generatorId);
        popups->Show("unlock_generator", &args);
    }
}

void GeneratorComponent::UpdateParticles() {
    UpdateHUD();
    const bool unlocked = isUnlocked();
    if (Engine::GameObject* p = particles.Get())
        p->SetActive(unlocked);
    if (Engine::GameObject* f = fireflies.Get())
        f->SetActive(!unlocked);
    if (UI::Components::SpriteArrayRenderer* looks = spriteArrayRenderer.Get()) {
        const DataObjects::GeneratorData* data = generatorData();
        // The level is the frame index, so a missing record shows the locked look, frame 0.
        looks->SetIndex(data != nullptr ? data->level : 0);
    }
}

APIARY_REGISTER_COMPONENT(GeneratorComponent);

}  // namespace Modules::Game::WorkerZone::Components
