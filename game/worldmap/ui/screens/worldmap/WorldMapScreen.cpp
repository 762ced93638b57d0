/*
 * Slides the world map's header in and out and works out the points that reward particles fly to.
 * Awake records the header's resting position and parks it one panel height higher; Show and Hide
 * then move it between those two heights. The end of a slide-in registers the header's currency
 * icons as targets. The zone markers' points are instead computed afresh each time they are asked
 * for, and both kinds go through the same conversion into a particle layer's coordinates.
 */
#include "game/worldmap/ui/screens/worldmap/WorldMapScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/worldmap/components/WorldMapCameraComponent.h"
#include "game/worldmap/components/WorldMapComponent.h"
#include "game/worldmap/components/WorldMapWorkerZoneComponent.h"

namespace Modules::Game::WorldMap::UI::Screens::WorldMap {

using Framework::Services::ServiceContainer;

namespace {

// A screen point in the coordinates of the layer a particle pool flies in: reference pixels from the
// pool's lower-left corner.
Engine::Vec2 ToParticleLayer(const Particles::CurrencyParticleSystem& particles, Engine::Vec2 screenPoint) {
    const auto* layer = particles.gameObject().GetComponent<Engine::RectTransform>();
    // Without a rectangle there is no layer to convert into, so the point stays in screen
    // coordinates.
    if (layer == nullptr)
        return screenPoint;
    const Engine::Rect rect = layer->screenRect();
    const Engine::Vec2 scale = layer->scale();
    // With the layer's left edge at 100 and a scale of 2, a screen x of 300 becomes (300 - 100) /
    // 2 = 100. Neither scale may be zero.
    return {(screenPoint.x - rect.x) / scale.x, (screenPoint.y - rect.y) / scale.y};
}

Engine::Vec2 Centre(const Engine::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

void WorldMapScreen::Awake() {
    gameModeManager_ = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
    popupManager_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    if (Engine::RectTransform* panel = panelCenter.Get()) {
        // Has to be recorded before the panel is moved below, because ShowHeader and HideHeader
        // both work out their goal from it.
        panelCenterPositionOriginal_ = panel->transform().localPosition();
        // The header waits above the screen until the first showing slides it in.
        const Engine::Vec3 p = panelCenterPositionOriginal_;
        // A panel that rests at y 500 and is 120 high is parked at 620.
        panel->transform().SetLocalPosition({p.x, p.y + panel->rectSize().y, p.z});
    }
}

void WorldMapScreen::Show(const Framework::UI::Screens::ScreenArgs* args) {
    ScreenBehaviour::Show(args);
    ShowHeader();
}

void WorldMapScreen::Hide() {
    ScreenBehaviour::Hide();
    HideHeader();
}

void WorldMapScreen::ShowHeader() {
    Engine::RectTransform* panel = panelCenter.Get();
    if (panel == nullptr)
        return;
    auto& tweens = Engine::Tweens::Of(world());
    // Stops a slide that is still running, so that two moves do not drive the same transform.
    tweens.Kill(panel->transform());
    // Starts from where the panel is now, so a show that interrupts a hide turns round on the
    // spot. Only y gets a new goal.
    const Engine::Vec3 p = panel->transform().localPosition();
    // The targets are registered when the slide ends because they are taken from the icons' screen
    // rectangles, which move with the panel.
    tweens.LocalMove(panel->transform(), {p.x, panelCenterPositionOriginal_.y, p.z}, kHeaderDuration)
        .SetEase(Engine::Ease::OutBounce)
        .OnComplete([this] { RegisterCurrencyTargets(); });
}

void WorldMapScreen::HideHeader(std::function<void()> onComplete) {
    Engine::RectTransform* panel = panelCenter.Get();
    // With no panel there is nothing to slide, so the callback runs at once and whoever waits for
    // it can go on.
    if (panel == nullptr) {
        if (onComplete)
            onComplete();
        return;
    }
    auto& tweens = Engine::Tweens::Of(world());
    tweens.Kill(panel->transform());
    const Engine::Vec3 p = panel->transform().localPosition();
    // Measured from the resting position and not from the current one, so hiding twice does not
    // push the header higher.
    const float up = panelCenterPositionOriginal_.y + panel->rectSize().y;
    Engine::Tween& move = tweens.LocalMove(panel->transform(), {p.x, up, p.z}, kHeaderDuration);
    move.SetEase(Engine::Ease::Linear);
    if (onComplete)
        move.OnComplete(std::move(onComplete));
}

void WorldMapScreen::ShowMissions() {
    if (popupManager_)
        popupManager_->Show("missions");
}

void WorldMapScreen::RegisterCurrencyTargets() {
    const WorldMapHeaderBar* header = worldMapHeaderBar.Get();
    Particles::CurrencyParticleSystem* particles = currencyParticleSystem.Get();
    if (header == nullptr || particles == nullptr)
        return;
    // Each showing registers the targets again, so the old ones are dropped first.
    particles->ClearCurrencyParticleTargets();
    for (const CurrencyPanelSlot& slot : header->currencyPanelSlots) {
        const auto* panel = slot.currencyPanel.Get();
        // A gap anywhere between slot, panel, icon and rectangle leaves only that currency without
        // a target.
        const Engine::Image* icon = panel != nullptr ? panel->imageIcon.Get() : nullptr;
        const auto* rect =
            icon != nullptr ? icon->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
        if (rect != nullptr)
            particles->AddCurrencyParticleTarget(slot.currencyId,
                                                 ToParticleLayer(*particles, Centre(rect->screenRect())));
    }
}

// Pairs each marker's zone id with a point in the zone particle layer, or in screen coordinates if
// that layer is missing. The list is empty when there is no map or no camera to look through.
std::vector<std::pair<std::int32_t, Engine::Vec2>> WorldMapScreen::ZoneMarkerTargets() const {
    std::vector<std::pair<std::int32_t, Engine::Vec2>> targets;
    const auto* map = world().FindObjectOfType<Components::WorldMapComponent>(true);
    const auto* camera = world().FindObjectOfType<Components::WorldMapCameraComponent>(true);
    const Particles::CurrencyParticleSystem* particles = currencyParticleSystemZones.Get();
    // A view exists only if the camera component does, so the null check on view also covers the
    // uses of camera in the loop.
    const auto* view = camera != nullptr ? camera->gameObject().GetComponent<Engine::Camera>() : nullptr;
    if (map == nullptr || view == nullptr)
        return targets;
    for (const Components::WorldMapWorkerZoneComponent* marker : map->FindWorldMapWorkerZoneComponent()) {
        // The middle of the marker's sign, seen through the map's camera.
        const Engine::RectTransform* rect = marker->rectTransform.Get();
        const Engine::Vec3 spot = marker->transform().position();
        Engine::Vec2 screen = view->WorldToScreenPoint(spot).xy();
        // The sign's rectangle is used only while the camera's object is active; otherwise the
        // projected position of the marker stands.
        if (rect != nullptr && camera->gameObject().activeInHierarchy())
            screen = Centre(rect->screenRect());
        targets.emplace_back(marker->zoneId,
                             particles != nullptr ? ToParticleLayer(*particles, screen) : screen);
    }
    return targets;
}

APIARY_REGISTER_COMPONENT(WorldMapScreen);

}  // namespace Modules::Game::WorldMap::UI::Screens::WorldMap
