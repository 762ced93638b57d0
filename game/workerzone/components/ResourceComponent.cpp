/*
 * Shows a pickup on the zone map and removes it when tapped. Start fades the sprite in and takes
 * its picture from the currency that the resource's record names; a tap has the manager collect
 * the record and then destroys the object.
 */
#include "game/workerzone/components/ResourceComponent.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/ui/components/InteractableComponent.h"
#include "game/workerzone/managers/ResourceManager.h"

namespace Modules::Game::WorkerZone::Components {

using Framework::Services::ServiceContainer;

void ResourceComponent::Awake() {
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    resourceManager_ = ServiceContainer::Get<Managers::ResourceManager>();
    if (UI::Components::InteractableComponent* tap = interactable.Get())
        tap->onInteraction.Add([this] { OnInteraction(); }, this);
}

void ResourceComponent::Start() {
    Engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (sprite == nullptr)
        return;
    // Started before the record is looked up, so a pickup without one still appears, with its
    // authored picture.
    Engine::Tweens::Of(world()).Fade(*sprite, 1, kFadeInDuration);
    const Managers::ResourceManager* resources = resourceManager_.Get();
    const DataObjects::ResourceData* data =
        resources != nullptr ? resources->FindResourceData(zoneId, resourceId) : nullptr;
    const Currency::Managers::CurrencyManager* currencies = currencyManager_.Get();
    // The icon needs the record, the currency manager and a matching definition; if one is
    // missing, the picture stays as it is.
    const auto* currency = data != nullptr && currencies != nullptr
                               ? currencies->FindCurrencyDefinition(data->currencyId)
                               : nullptr;
    if (currency != nullptr)
        sprite->sprite = currency->icon;
}

void ResourceComponent::OnInteraction() {
    // A pickup whose record is gone already collects nothing, but still leaves the map.
    if (Managers::ResourceManager* resources = resourceManager_.Get())
        resources->CollectResource(zoneId, resourceId);
    // Comes last, because the ids passed to CollectResource belong to this component, which goes
    // with its object.
    world().Destroy(gameObject());
}

APIARY_REGISTER_COMPONENT(ResourceComponent);

}  // namespace Modules::Game::WorkerZone::Components
