/*
 * Slides a base zone's header in and out and handles its two buttons. Awake notes where the header
 * rests and lifts it away; Show stores the zone and calls ShowHeader, which animates through Move
 * and registers the particle targets once the header has arrived. Leaving runs the other way:
 * ShowWorldMap calls HideHeader, and the game mode changes in the completion callback.
 */
#include "game/basezone/ui/BaseZoneScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "game/particles/ParticleLayer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/basezone/dataobjects/BuildingPopupArgs.h"
#include "game/basezone/dataobjects/ShowBaseZoneScreenArgs.h"
#include "game/basezone/managers/BaseBuildingManager.h"

namespace Modules::Game::BaseZone::UI {

using Framework::Services::ServiceContainer;

void BaseZoneScreen::Awake() {
    buildings_ = ServiceContainer::Get<Managers::BaseBuildingManager>();
    if (auto* center = panelCenter.Get()) {
        // The resting place must be read before the panel is lifted, since Move derives both of
        // its end points from it. With a resting y of 10 and a height of 200, the panel waits at y
        // 210.
        resting_ = center->transform().localPosition();
        center->transform().SetLocalPosition({resting_.x, resting_.y + center->rectSize().y, resting_.z});
    }
    if (auto* button = buildButton.Get())
        button->onClick.Add([this] { ShowBuildings(); }, this);
    if (auto* button = worldMapButton.Get())
        button->onClick.Add([this] { ShowWorldMap(); }, this);
}

void BaseZoneScreen::Show(const Framework::UI::Screens::ScreenArgs* args) {
    ScreenBehaviour::Show(args);
    // Null or another type of arguments makes the cast null; the id then falls back to -1, which
    // ShowBuildings refuses, so an earlier zone cannot linger.
    if (const auto* zone = dynamic_cast<const DataObjects::ShowBaseZoneScreenArgs*>(args)) {
        zoneId_ = zone->zoneId;
        UpdateBuildButton();
    } else {
        zoneId_ = -1;
    }
    ShowHeader();
}

void BaseZoneScreen::UpdateBuildButton() {
    auto* button = buildButton.Get();
    const auto* buildings = buildings_.Get();
    if (button == nullptr || buildings == nullptr)
        return;
    button->SetIsInProgress(buildings->IsAnyUpgradeInProgress(zoneId_));
}

void BaseZoneScreen::Move(bool in, std::function<void()> onComplete) {
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    // An unfinished move is stopped first, or two sequences would pull the same panel towards
    // different places.
    if (auto* running = move_.Get())
        running->Kill();
    Engine::Sequence& sequence = tweens.Sequence();
    // Every part moves at once: a join on a fresh sequence starts at its beginning.
    bool moved = false;
    const auto add = [&](Engine::Tween& tween) {
        sequence.Join(tween);
        moved = true;
    };
    auto* overlay = overlayFade.Get();
    if (auto* image = overlay != nullptr ? overlay->gameObject().GetComponent<Engine::Image>() : nullptr) {
        tweens.Kill(*image);
        // The fade takes 2 s and the slide 1 s, both from the start, so with an overlay the
        // completion comes after 2 s, not when the panel stops.
        add(tweens.Fade(*image, in ? 0.0f : 1.0f, kOverlaySeconds).SetEase(Engine::Ease::Linear));
    }
    if (auto* center = panelCenter.Get()) {
        // Measured from the resting place rather than the current position, so an interrupted move
        // does not shift the end point.
        const Engine::Vec3 away{resting_.x, resting_.y + center->rectSize().y, resting_.z};
        add(tweens.LocalMove(center->transform(), in ? resting_ : away, in ? kShowSeconds : kHideSeconds)
                .SetEase(in ? Engine::Ease::OutBounce : Engine::Ease::Linear));
    }
    // With neither overlay nor center panel nothing was joined; the empty interval gives the
    // sequence a step, as callers rely on its completion.
    if (!moved)
        sequence.AppendInterval(0);
    sequence.SetTarget(*this).OnComplete(std::move(onComplete));
    move_ = &sequence;
}

void BaseZoneScreen::ShowHeader() {
    if (auto* center = panelCenter.Get())
        Engine::Tweens::Of(world()).Kill(center->transform());
    // Stays false for the whole slide and turns true only on arrival.
    headerShown_ = false;
    Move(true, [this] {
        headerShown_ = true;
        // Targets are taken from the icons' screen positions, so registering them before the slide
        // ends would record places the icons are only passing through.
        RegisterResourceTargets();
        onShowComplete.Raise();
    });
}

void BaseZoneScreen::HideHeader(std::function<void()> onComplete) {
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    for (auto* rect : {panelLeft.Get(), panelCenter.Get(), panelRight.Get()})
        if (rect != nullptr)
            tweens.Kill(rect->transform());
    headerShown_ = false;
    Move(false, std::move(onComplete));
}

Engine::Vec2 BaseZoneScreen::ToParticleLayer(Engine::Vec2 screenPoint) const {
    return Particles::ToParticleLayer(resourceParticleSystem.Get(), screenPoint);
}

void BaseZoneScreen::RegisterResourceTargets() {
    auto* particles = resourceParticleSystem.Get();
    const auto* bar = worldMapHeaderBar.Get();
    if (particles == nullptr || bar == nullptr)
        return;
    // Cleared first, so that each entrance replaces the old targets.
    particles->ClearResourceParticleTargets();
    for (const auto& slot : bar->resourcePanelSlots) {
        const auto* panel = slot.resourcePanel.Get();
        // A slot with a missing panel, icon or rect is skipped on its own; the others still get
        // their targets.
        const auto* icon = panel != nullptr ? panel->imageIcon.Get() : nullptr;
        const auto* rect = icon != nullptr ? icon->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
        if (rect != nullptr)
            particles->AddResourceParticleTarget(slot.resourceId, ToParticleLayer(rect->screenRect().Center()));
    }
}

void BaseZoneScreen::ShowBuildings() {
    auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    if (popups == nullptr || zoneId_ < 0)
        return;
    const DataObjects::BuildingPopupArgs args(zoneId_);
    popups->Show("buildings", &args);
}

void BaseZoneScreen::ShowWorldMap() {
    // The mode manager is looked up when the exit has finished, so the callback needs nothing from
    // this screen.
    HideHeader([] {
        if (auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>())
            modes->SwitchTo("worldmap");
    });
}

APIARY_REGISTER_COMPONENT(BaseZoneScreen);

}  // namespace Modules::Game::BaseZone::UI
