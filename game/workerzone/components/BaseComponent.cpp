/*
 * Ties a placed base to its saved record, its picture and its upgrade popup. Awake looks up the
 * services and subscribes to upgrades and taps; Start draws the first picture. After that, an
 * upgrade event redraws the sprite and a tap opens the popup, both keyed by baseId.
 */
#include "game/workerzone/components/BaseComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/workerzone/dataobjects/UpgradeBasePopupArgs.h"
#include "game/workerzone/managers/BaseManager.h"

namespace Modules::Game::WorkerZone::Components {

using Framework::Services::ServiceContainer;

void BaseComponent::Awake() {
    baseManager_ = ServiceContainer::Get<Managers::BaseManager>();
    popupManager_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    if (Managers::BaseManager* bases = baseManager_.Get()) {
        // Passing this as owner ties the handler, which captures a raw pointer, to the component's
        // lifetime.
        bases->onUpgradeBase.Add(
            [this](const Events::UpgradeBaseEvent& e) {
                // Upgrades of other bases arrive here too: with baseId 2001, an event for 2002
                // changes nothing.
                if (e.baseId == baseId)
                    UpdateSprite();
            },
            this);
    }
    UI::Components::InteractableComponent* tap =
        interactable.Get() != nullptr ? interactable.Get()
                                      : gameObject().GetComponent<UI::Components::InteractableComponent>();
    if (tap != nullptr)
        tap->onInteraction.Add([this] { OnInteraction(); }, this);
}

void BaseComponent::Start() {
    UpdateSprite();
}

DataObjects::BaseData* BaseComponent::baseData() const {
    const Managers::BaseManager* bases = baseManager_.Get();
    // Looked up afresh on each call, so UpdateSprite reads the current level.
    return bases != nullptr ? bases->GetBaseData(baseId) : nullptr;
}

void BaseComponent::UpdateSprite() {
    const DataObjects::BaseData* data = baseData();
    UI::Components::SpriteArrayRenderer* sprites = spriteArrayRenderer.Get();
    if (data != nullptr && sprites != nullptr)
        sprites->SetIndex(data->level);
}

void BaseComponent::OnInteraction() {
    if (Framework::UI::Popups::PopupManager* popups = popupManager_.Get()) {
        // Lives only until this block ends, so nothing may keep the pointer after Show returns.
        const DataObjects::UpgradeBasePopupArgs args(baseId);
        popups->Show("upgrade_base", &args);
    }
    // Logged even when there is no popup manager.
    Engine::Log::Info("show unlock or upgrade");
}

APIARY_REGISTER_COMPONENT(BaseComponent);

}  // namespace Modules::Game::WorkerZone::Components
