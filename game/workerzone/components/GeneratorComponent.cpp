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
        generators->onUnlockGenerator.Add(
            [this](const Events::UnlockGeneratorEvent& e) {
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
    Managers::GeneratorManager* generators = generatorManager_.Get();
    generatorData_ = generators != nullptr ? generators->GetGeneratorDataById(generatorId) : nullptr;
    UpdateParticles();
    UpdateHUD();
}

void GeneratorComponent::UpdateHUD() {
    UI::Components::BuildingHUD* hud = buildingHUD.Get();
    if (hud == nullptr || generatorData_ == nullptr)
        return;
    hud->SetIsUnlocked(generatorData_->level > 0);
    hud->SetLevel(generatorData_->level);
    hud->SetCurrencyAmount(generatorData_->amount);
}

void GeneratorComponent::Update() {
    const double now = world().time().time;
    if (!(timeNext < now))
        return;
    // One full production per tick however long the frame was: a late frame never adds more.
    if (Managers::GeneratorManager* generators = generatorManager_.Get();
        generatorData_ != nullptr && generators) {
        generatorData_->amount =
            std::min(generatorData_->amount + generators->GetGeneratorProduction(generatorId),
                     generators->GetGeneratorCapacity(generatorId));
    }
    timeNext = now + 1;
    UpdateHUD();
}

bool GeneratorComponent::isCollectable() const {
    return isUnlocked() && static_cast<float>(generatorData_->amount) > 0.01f;
}

double GeneratorComponent::SubtractAmount(double amountToSubtract) {
    if (generatorData_ == nullptr)
        return 0;
    const double taken = std::min(generatorData_->amount, amountToSubtract);
    generatorData_->amount -= taken;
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
}

APIARY_REGISTER_COMPONENT(GeneratorComponent);

}  // namespace Modules::Game::WorkerZone::Components
