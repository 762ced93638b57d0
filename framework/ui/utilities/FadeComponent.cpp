/*
 * Runs an alpha fade in timed steps. Starting ends a running fade, saves the graphic's colour and
 * the start time and takes a first step at once; Update then repeats the step until the alpha has
 * arrived or the graphic is gone. Progress is measured in fixedTime, the spacing of steps in time.
 * An interrupted fade also ends through StopFade, so it raises onFadeComplete too.
 */
#include "framework/ui/utilities/FadeComponent.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Utilities {

void FadeComponent::StartFade(float start, float end, float duration) {
    StopFade();
    if (Target() == nullptr)
        return;
    // A zero duration fades in one step rather than dividing by zero.
    fadeRate = duration > 0 ? 1.0f / duration : std::numeric_limits<float>::max();
    alphaStart = start;
    alphaEnd = end;
    Begin();
}

void FadeComponent::StartFade() {
    StopFade();
    if (Target() == nullptr)
        return;
    Begin();
}

void FadeComponent::StopFade() {
    if (!IsFading())
        return;
    // Cleared before the event, so a handler already reads IsFading as false.
    timeFade_ = kNoFade;
    onFadeComplete.Raise();
}

void FadeComponent::Begin() {
    Engine::Graphic* target = Target();
    colorBackup_ = target->color;
    timeFade_ = world().time().fixedTime;
    Engine::Color c = colorBackup_;
    c.a = alphaStart;
    target->color = c;
    if (Step())
        nextStep_ = world().time().time + updateInterval;
}

bool FadeComponent::Step() {
    Engine::Graphic* target = Target();
    if (target == nullptr) {
        StopFade();
        return false;
    }
    // Tested before the new alpha is written, so the fade completes on the step after the one that
    // reached the end.
    if (std::fabs(target->color.a - alphaEnd) <= 0.0001f) {
        StopFade();
        return false;
    }
    const double elapsed = world().time().fixedTime - timeFade_;
    Engine::Color c = colorBackup_;
    // From 1 to 0 in 2 s the rate is 0.5, so after 1 s the alpha is 1 - 1 * 0.5 = 0.5.
    c.a = alphaStart + (alphaEnd - alphaStart) * Engine::Clamp01(static_cast<float>(fadeRate * elapsed));
    target->color = c;
    return true;
}

void FadeComponent::Update() {
    if (!IsFading() || world().time().time < nextStep_)
        return;
    if (Step())
        nextStep_ = world().time().time + updateInterval;
}

APIARY_REGISTER_COMPONENT(ImageFadeComponent);
APIARY_REGISTER_COMPONENT(TextFadeComponent);

}  // namespace Modules::Framework::UI::Utilities
