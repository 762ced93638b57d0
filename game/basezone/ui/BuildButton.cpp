/*
 * Swings the button's icon with an endless yoyo tween, which SetIsInProgress starts or kills.
 */
#include "game/basezone/ui/BuildButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace Modules::Game::BaseZone::UI {

void BuildButton::PlayAnimation() {
    Engine::Log::Info("play animation");
    auto* icon = imageIcon.Get();
    if (icon == nullptr)
        return;
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    // Killing first keeps a repeated call from stacking a second endless rotation on the same
    // icon.
    tweens.Kill(icon->transform());
    swing_ = &tweens.LocalRotate(icon->transform(), kSwingDegrees, kSwingSeconds)
                  .SetLoops(-1, Engine::LoopType::Yoyo);
}

void BuildButton::StopAnimation() {
    if (auto* icon = imageIcon.Get())
        Engine::Tweens::Of(world()).Kill(icon->transform());
    // Emptying the reference makes isPlaying() false, even when there is no icon to stop.
    swing_ = {};
}

void BuildButton::SetIsInProgress(bool value) {
    if (value)
        PlayAnimation();
    else
        StopAnimation();
}

APIARY_REGISTER_COMPONENT(BuildButton);

}  // namespace Modules::Game::BaseZone::UI
