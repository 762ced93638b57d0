/*
 * Runs one mission panel from its entrance to its destruction. Start begins the slide-in and fills
 * the label, and the mission manager's update event refreshes that label afterwards. Complete
 * hands out the reward and then calls Hide, whose finished slide destroys the game object. The
 * hiding_ flag ties the ending together: Hide sets it, nothing here clears it, and from then on
 * both Hide and Complete return at once.
 */
#include "game/workerzone/ui/ZoneMissionItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"

namespace Modules::Game::WorkerZone::UI {

using Framework::Services::ServiceContainer;

namespace {
constexpr float kRewardRadius = 100;
constexpr int kRewardParticles = 10;
constexpr float kRewardDelay = 0.1f;

// The screen's width in the wrapper's own pixels, so a slide by it leaves the screen at any window size.
float ScreenWidth(const Engine::RectTransform& rect) {
    const float scale = rect.scale().x;
    const float width = static_cast<float>(Engine::Screen::Of(rect.world()).width());
    // The division turns window pixels into wrapper units: a window 1080 wide at scale 0.5 gives a
    // slide of 2160. A scale of zero or less falls back to the plain width, so nothing is divided
    // by zero.
    return scale > 0 ? width / scale : width;
}
}  // namespace

void ZoneMissionItem::Awake() {
    missions_ = ServiceContainer::Get<Missions::Managers::ZoneMissionManager>();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    // Completion is handed over by the mission's reward component, which pays at once when no item can.
    if (auto* missions = missions_.Get())
        missions->onZoneMissionUpdate.Add(
            [this](const Events::ZoneMissionUpdateEvent& e) {
                // Updates of other missions must not touch this label, so the event is matched by
                // id.
                if (e.zoneMissionId == zoneMissionId)
                    UpdateLabel();
            },
            this);
}

void ZoneMissionItem::Start() {
    Show();
    UpdateLabel();
}

void ZoneMissionItem::Update() {
    const Engine::Input* input = world().FindSystem<Engine::Input>();
    if (input != nullptr && input->GetKeyDown(Engine::Key::K))
        Hide();
}

void ZoneMissionItem::Show() {
    auto* rect = wrapper.Get();
    if (rect == nullptr)
        return;
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    tweens.Kill(rect->transform());
    // The position read here becomes the end of the slide, so the wrapper must stand at its
    // resting place when Show is called.
    const Engine::Vec3 laidOut = rect->transform().localPosition();
    const float width = ScreenWidth(*rect);
    rect->transform().SetLocalPosition({laidOut.x - width, laidOut.y, laidOut.z});
    tweens.LocalMove(rect->transform(), laidOut, kSlideSeconds).SetEase(Engine::Ease::OutBounce);
}

void ZoneMissionItem::Hide() {
    if (hiding_)
        return;
    // Set before the slide starts, so a second Hide during the 0.4 seconds cannot start another
    // slide.
    hiding_ = true;
    auto* rect = wrapper.Get();
    if (rect == nullptr) {
        world().Destroy(gameObject());
        return;
    }
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    // A slide-in may still be running, and it would pull the wrapper back towards its resting
    // place while this one pushes it out.
    tweens.Kill(rect->transform());
    const Engine::Vec3 at = rect->transform().localPosition();
    const float width = ScreenWidth(*rect);
    tweens.LocalMove(rect->transform(), {at.x + width, at.y, at.z}, kSlideSeconds)
        .SetEase(Engine::Ease::InBounce)
        .OnComplete([this] { world().Destroy(gameObject()); });
}

void ZoneMissionItem::UpdateLabel() {
    const auto* missions = missions_.Get();
    const auto* localization = localization_.Get();
    auto* label = textLabel.Get();
    // With a manager or the label missing, the text stays as it was; the same holds below when the
    // mission has no data or definition.
    if (missions == nullptr || localization == nullptr || label == nullptr)
        return;
    const auto* data = missions->FindZoneMissionDataById(zoneMissionId);
    const auto* definition = missions->FindZoneMissionDefinition(zoneMissionId);
    if (data != nullptr && definition != nullptr)
        label->text = definition->GetMissionLabel(*localization, *data);
}

void ZoneMissionItem::Complete(const Currency::DataObjects::CurrencyAmount& reward) {
    if (hiding_)
        return;
    auto* screens = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    auto* screen =
        screens != nullptr ? screens->Find<WorkerZoneScreen>(WorkerZoneScreen::kScreenId) : nullptr;
    auto* particles = screen != nullptr ? screen->currencyParticleSystem.Get() : nullptr;
    const auto* rect = wrapper.Get();
    if (particles != nullptr && rect != nullptr) {
        // Either the swarm carries the reward or the balance is credited directly, never both.
        // This comes before Hide, while the wrapper has not yet begun to slide out.
        particles->SpawnSwarm(screen->ToParticleLayer(rect->position().xy()), kRewardRadius, kRewardParticles,
                              kRewardDelay, reward);
    } else if (auto* currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>()) {
        currencies->Credit(reward);
    }
    Hide();
}

APIARY_REGISTER_COMPONENT(ZoneMissionItem);

}  // namespace Modules::Game::WorkerZone::UI
