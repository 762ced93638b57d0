/*
 * Draws a monument at its saved level and stages the moment when it is first built. Start shows
 * the level straight away; later changes arrive as upgrade events from the manager. An upgrade to
 * level 1 with a zone camera present sends the camera over and swaps the picture only after it
 * arrives, while other upgrades swap it at once. The component stores no level of its own and asks
 * the manager each time.
 */
#include "game/workerzone/components/MonumentComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/services/ServiceContainer.h"
#include "game/ui/components/InteractableComponent.h"
#include "game/ui/components/SpriteArrayRenderer.h"
#include "game/workerzone/components/WorkerZoneCameraComponent.h"
#include "game/workerzone/managers/MonumentManager.h"

namespace Modules::Game::WorkerZone::Components {

void MonumentComponent::Awake() {
    monumentManager_ = Framework::Services::ServiceContainer::Get<Managers::MonumentManager>();
    if (Managers::MonumentManager* monuments = monumentManager_.Get())
        monuments->onUpgradeMonument.Add(
            [this](const Events::UpgradeMonumentEvent& e) { OnUpgradeMonument(e); }, this);
    if (UI::Components::InteractableComponent* tap = interactable.Get())
        tap->onInteraction.Add([this] { OnInteraction(); }, this);
}

void MonumentComponent::Start() {
    ShowLevel();
}

void MonumentComponent::OnInteraction() {
    // The monument test counts this exact text.
    Engine::Log::Info("show unlock or upgrade");
}

std::int32_t MonumentComponent::Level() const {
    const Managers::MonumentManager* monuments = monumentManager_.Get();
    const DataObjects::MonumentData* data =
        monuments != nullptr ? monuments->GetMonumentData(monumentId) : nullptr;
    return data != nullptr ? data->level : 0;
}

void MonumentComponent::ShowLevel() {
    const Managers::MonumentManager* monuments = monumentManager_.Get();
    UI::Components::SpriteArrayRenderer* sprites = spriteArrayRenderer.Get();
    // Level() gives 0 for a missing record, which would draw the empty site; returning here keeps
    // the authored picture instead.
    if (monuments == nullptr || sprites == nullptr || monuments->GetMonumentData(monumentId) == nullptr)
        return;
    sprites->SetIndex(Level());
}

void MonumentComponent::OnUpgradeMonument(const Events::UpgradeMonumentEvent& e) {
    if (e.monumentId != monumentId)
        return;
    // Relies on the record being raised before the event is sent: level 1 then means just built.
    // The camera is searched for only in that case, so null covers both a later level and a zone
    // without a camera.
    auto* camera = Level() == 1 ? world().FindObjectOfType<WorkerZoneCameraComponent>() : nullptr;
    if (camera == nullptr) {
        ShowLevel();
        return;
    }
    // Just built: fly there first and reveal it on arrival. The monument may be gone by then.
    camera->MoveTo(position(), [self = Engine::Ref<MonumentComponent>(this)] {
        if (MonumentComponent* monument = self.Get())
            monument->PlayBuiltAnimation();
    });
}

void MonumentComponent::PlayBuiltAnimation() {
    const UI::Components::SpriteArrayRenderer* sprites = spriteArrayRenderer.Get();
    const Engine::SpriteRenderer* renderer = sprites != nullptr ? sprites->spriteRenderer.Get() : nullptr;
    // Scales the object that draws the picture if there is one, else the one holding the frame
    // list, else the monument itself.
    Engine::Transform& model = renderer != nullptr  ? renderer->transform()
                               : sprites != nullptr ? sprites->transform()
                                                    : transform();
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    // Counted from the camera's arrival: wait until 0.2 s, swap the picture, swell to 1.1 until
    // 0.6 s, settle at 1.0 by 0.8 s. The swap precedes the swelling, so it is the new look that
    // grows.
    tweens.Sequence()
        .AppendInterval(0.2f)
        .AppendCallback([self = Engine::Ref<MonumentComponent>(this)] {
            if (MonumentComponent* monument = self.Get())
                monument->ShowLevel();
        })
        .Append(tweens.Scale(model, 1.1f, 0.4f))
        .Append(tweens.Scale(model, 1.0f, 0.2f))
        .SetTarget(*this);
}

APIARY_REGISTER_COMPONENT(MonumentComponent);

}  // namespace Modules::Game::WorkerZone::Components
