/*
 * Shows loading progress through a small state machine: Start draws the initial progress and notes
 * the frame, Update begins the background load in a later frame, then copies its progress to the
 * bar and label until it is done.
 */
#include "framework/gamemodes/SplashScreen.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::GameModes {

std::string SplashScreen::PercentText(float value) {
    return std::to_string(std::lround(static_cast<double>(value) * 100.0)) + "%";
}

void SplashScreen::Start() {
    Redraw();
    stage_ = Stage::WaitingOneFrame;
    startFrame_ = world().time().frameCount;
}

void SplashScreen::Update() {
    if (stage_ == Stage::WaitingOneFrame && world().time().frameCount > startFrame_) {
        load_ = world().System<Engine::Scenes>().LoadAsync(sceneName);
        // Holds the new scene back until the reported progress reaches 0.9, where the branch below
        // lets it in.
        load_->allowSceneActivation = false;
        stage_ = Stage::Loading;
    } else if (stage_ == Stage::Loading) {
        if (load_->isDone) {
            // Progress is not read again here, so the last value drawn stays.
            stage_ = Stage::Done;
        } else {
            progress = load_->progress;
            Redraw();
            if (progress >= 0.9f)
                load_->allowSceneActivation = true;
        }
    }
    Redraw();
}

void SplashScreen::Redraw() {
    Engine::Image* bar = progressBar.Get();
    if (bar == nullptr)
        return;
    bar->SetFillAmount(progress);
    if (Engine::Text* label = progressLabel.Get())
        label->text = PercentText(progress);
}

APIARY_REGISTER_COMPONENT(SplashScreen);

}  // namespace Modules::Framework::GameModes
