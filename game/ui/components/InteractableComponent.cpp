/*
 * Turns pointer events into taps: a press arms the component and starts the swell, a release
 * raises onInteraction only while still armed, and leaving the object disarms it. Awake has to run
 * with the model wired, as the scale recorded there is the base of each swell and restore.
 */
#include "game/ui/components/InteractableComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace Modules::Game::UI::Components {

void InteractableComponent::Awake() {
    if (Engine::GameObject* m = model.Get())
        recordedScale_ = m->transform().localScale();
}

void InteractableComponent::OnPointerDown(const Engine::PointerEvent&) {
    if (Engine::GameObject* m = model.Get()) {
        auto& tweens = Engine::Tweens::Of(world());
        tweens.Kill(m->transform());
        // Taken from the recorded scale, not the current one, so quick repeated presses do not
        // compound: 2 at factor 1.3 aims for 2.6 each time.
        const Engine::Vec3 to{recordedScale_.x * scaleUpFactor, recordedScale_.y * scaleUpFactor,
                              recordedScale_.z * scaleUpFactor};
        tweens.Scale(m->transform(), to, scaleUpDuration);
    }
    armed_ = true;
    onPointerDown.Raise();
}

void InteractableComponent::OnPointerUp(const Engine::PointerEvent&) {
    RestoreScale();
    if (armed_) {
        armed_ = false;
        onInteraction.Raise();
    }
    onPointerUp.Raise();
}

void InteractableComponent::OnPointerExit(const Engine::PointerEvent&) {
    RestoreScale();
    armed_ = false;
}

void InteractableComponent::RestoreScale() {
    Engine::GameObject* m = model.Get();
    if (m == nullptr)
        return;
    // The tween has to end first, or it would go on to overwrite the restored scale.
    Engine::Tweens::Of(world()).Kill(m->transform());
    m->transform().SetLocalScale(recordedScale_);
}

APIARY_REGISTER_COMPONENT(InteractableComponent);

}  // namespace Modules::Game::UI::Components
