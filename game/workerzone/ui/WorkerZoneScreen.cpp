// The zone's components name Game::UI types as UI::..., which this folder's namespace would hide: they come
// before anything of WorkerZone::UI is declared.
#include "game/workerzone/components/ResourceComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"

#include "game/workerzone/ui/WorkerZoneScreen.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "game/particles/ParticleLayer.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/workerzone/dataobjects/ShowMonumentsPopupArgs.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/dataobjects/WorkerZoneScreenArgs.h"
#include "game/workerzone/managers/BoosterManager.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"
#include "game/zone/components/ZoneCameraComponent.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::WorkerZone::UI {

using Currency::DataObjects::CurrencyAmount;
using Framework::Services::ServiceContainer;

namespace {

// How each kind of reward leaves its place.
constexpr float kBoosterRadius = 150;
constexpr float kMapRadius = 250;
// Shared by the booster's circle and the map's swarm, which differ in radius and in the spawn
// call.
constexpr int kParticles = 10;
constexpr float kParticleDelay = 0.1f;

// An object without a RectTransform yields the screen's origin, so callers cannot tell that case
// from a real position at 0, 0.
Engine::Vec2 ScreenPosition(const Engine::GameObject& object) {
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    return rect != nullptr ? rect->position().xy() : Engine::Vec2{};
}

}  // namespace

// Positions are recorded first, then the parts are moved away, and last the events and buttons are
// connected. The managers found here may be absent; each use checks for that, so the screen then
// merely lacks the matching reaction.
void WorkerZoneScreen::Awake() {
    zones_ = ServiceContainer::Get<Managers::WorkerZoneManager>();
    missions_ = ServiceContainer::Get<Missions::Managers::ZoneMissionManager>();
    // The header rests where it is laid out and waits off screen until it is shown.
    for (std::size_t i = 0; i < resting_.size(); ++i)
        if (const auto* rect = MovingParts()[i].rect)
            resting_[i] = rect->transform().localPosition();
    // This needs a second call to MovingParts, after the loop above: the away positions are
    // computed from resting_, which is only now filled. Moving the parts before recording them
    // would make the off-screen place their resting place.
    for (const MovingPart& part : MovingParts())
        if (part.rect != nullptr)
            part.rect->transform().SetLocalPosition(part.away);

    if (auto* boosters = ServiceContainer::Get<Managers::BoosterManager>())
        boosters->onBoosterUsage.Add([this](const Events::BoosterUsageEvent& e) { OnBoosterUsage(e.reward); },
                                     this);
    if (auto* resources = ServiceContainer::Get<Managers::ResourceManager>())
        resources->onCollectResource.Add(
            [this](const Events::CollectResourceEvent& e) {
                // The zone is looked up at each event instead of being kept, so the search runs on
                // whatever zone stands in the world at that moment; with none, no particles fly.
                auto* zone = world().FindObjectOfType<Components::WorkerZoneComponent>();
                if (zone == nullptr)
                    return;
                for (const auto* resource : zone->FindResources()) {
                    // Ids count within their zone.
                    if (resource->resourceId == e.resourceId && resource->zoneId == e.zoneId) {
                        FlyFromMap(resource->transform().position().xy(), e.reward);
                        // One event sends off one swarm, so the search ends at the first match.
                        return;
                    }
                }
            },
            this);
    if (auto* storages = ServiceContainer::Get<Managers::StorageManager>())
        storages->onStorageCollect.Add(
            [this](const Events::StorageCollectEvent& e) {
                auto* zone = world().FindObjectOfType<Components::WorkerZoneComponent>();
                // The event carries only an id and a reward; the storage's place on the map has to
                // come from its component. An id the zone does not have flies nothing.
                const auto* storage = zone != nullptr ? zone->FindStorageById(e.storageId) : nullptr;
                if (storage != nullptr)
                    FlyFromMap(storage->transform().position().xy(), e.reward);
            },
            this);
    if (auto* missions = missions_.Get())
        missions->onZoneMissionStart.Add(
            [this](const Events::ZoneMissionStartEvent& e) {
                // Every zone runs its chain; only the shown zone's missions belong on this screen, and only
                // while the header is in (it spawns the current one itself when it arrives).
                const auto* running = missions_.Get();
                // A start that arrives while the header is still moving is dropped here without
                // loss: ShowHeader's completion asks the manager for the zone's current mission.
                if (headerShown_ && running != nullptr &&
                    running->FindZoneIdByZoneMissionId(e.zoneMissionId) == zoneId_)
                    SpawnZoneMission(e.zoneMissionId);
            },
            this);

    // Takes the handler as a member pointer so that the four buttons share one null check; a
    // button the template leaves unset is skipped.
    const auto bind = [this](const Engine::ObjectRef<Framework::UI::Widgets::SubmitButton>& button,
                             void (WorkerZoneScreen::*operation)()) {
        if (auto* b = button.Get())
            b->onClick.Add([this, operation] { (this->*operation)(); }, this);
    };
    bind(buttonWorldMap, &WorkerZoneScreen::ShowWorldMap);
    bind(buttonCity, &WorkerZoneScreen::ShowCity);
    bind(buttonMonuments, &WorkerZoneScreen::ShowMonuments);
    bind(buttonMoveToBase, &WorkerZoneScreen::MoveToBase);
}

void WorkerZoneScreen::Update() {
    const Engine::Input* input = world().FindSystem<Engine::Input>();
    if (input == nullptr)
        return;
    // Both keys in one frame run in this order, so hiding wins: its sequence replaces the one
    // ShowHeader has just started.
    if (input->GetKeyDown(Engine::Key::S))
        ShowHeader();
    if (input->GetKeyDown(Engine::Key::H))
        HideHeader();
}

// Pairs each panel with its resting and off-screen place. The rects, the directions and resting_
// share one index order, so a panel added or moved in one must be changed in all three. The result
// is built afresh on each call and so follows the panels' current size.
std::array<WorkerZoneScreen::MovingPart, 5> WorkerZoneScreen::MovingParts() const {
    const std::array<Engine::RectTransform*, 5> rects{panelLeft.Get(), panelCenter.Get(), panelRight.Get(),
                                                      panelButtonsRight.Get(), panelFooter.Get()};
    std::array<MovingPart, 5> parts{};
    // Out of sight: the left panel by its width to the left, the centre by its height above, the right
    // panel and the buttons by their width to the right, the footer by its height below.
    const std::array<Engine::Vec3, 5> direction{Engine::Vec3{-1, 0, 0}, Engine::Vec3{0, 1, 0},
                                                Engine::Vec3{1, 0, 0}, Engine::Vec3{1, 0, 0},
                                                Engine::Vec3{0, -1, 0}};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].rect = rects[i];
        parts[i].resting = resting_[i];
        // A missing panel keeps its slot with a null rect, so the later ones still line up with
        // resting_; callers must test rect before using it.
        if (parts[i].rect == nullptr)
            continue;
        const Engine::Vec2 size = parts[i].rect->rectSize();
        // A left panel resting at x 40 with a width of 300 waits at 40 - 300 = -260; a footer
        // resting at y 10 with a height of 200 waits at 10 - 200 = -190. The factor 0 leaves the
        // other axis at rest.
        parts[i].away = {resting_[i].x + direction[i].x * size.x, resting_[i].y + direction[i].y * size.y,
                         resting_[i].z};
    }
    return parts;
}

void WorkerZoneScreen::Show(const Framework::UI::Screens::ScreenArgs* args) {
    ScreenBehaviour::Show(args);
    // Arguments of another kind, or none, keep the zone and the panels' contents from before; the
    // header is shown either way. The zone id must be stored before ShowHeader, whose completion
    // uses it for the currency target and the mission.
    if (const auto* zone = dynamic_cast<const DataObjects::WorkerZoneScreenArgs*>(args)) {
        zoneId_ = zone->zoneId;
        if (auto* stats = headerPanelStats.Get())
            stats->SetZoneId(zoneId_);
        if (auto* production = headerPanelProduction.Get())
            production->SetZoneId(zoneId_);
        if (auto* queen = headerPanelQueen.Get())
            queen->SetZoneId(zoneId_);
        if (auto* footer = footerPanel.Get())
            footer->SetZoneId(zoneId_);
    }
    ShowHeader();
}

// Takes effect at once, without the way out that HideHeader plays. Clearing headerShown_ keeps
// later mission starts from spawning items on a hidden screen.
void WorkerZoneScreen::Hide() {
    ScreenBehaviour::Hide();
    RemoveZoneMissions();
    headerShown_ = false;
}

// Replaces the fade in progress, because two tweens on one image would both write its opacity. The
// old one is stopped even when there is no image to fade.
void WorkerZoneScreen::FadeOverlay(float to, float seconds) {
    auto* overlay = overlayFade.Get();
    auto* image = overlay != nullptr ? overlay->gameObject().GetComponent<Engine::Image>() : nullptr;
    if (auto* running = overlayTween_.Get())
        running->Kill();
    if (image != nullptr)
        overlayTween_ = &Engine::Tweens::Of(world()).Fade(*image, to, seconds).SetEase(Engine::Ease::Linear);
}

// Shared by the way in and the way out: joins one move per existing panel and calls onComplete
// when the whole sequence has ended. The previous sequence is stopped first, so that a show and a
// hide never pull the same panels in two directions.
void WorkerZoneScreen::StartSequence(bool in, std::function<void()> onComplete) {
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    if (auto* running = headerMove_.Get())
        running->Kill();
    Engine::Sequence& sequence = tweens.Sequence();
    // Every part moves at once: a join on a fresh sequence starts at its beginning.
    bool moved = false;
    const auto add = [&](Engine::Tween& tween) {
        sequence.Join(tween);
        moved = true;
    };
    const float seconds = in ? kShowSeconds : kHideSeconds;
    if (!in) {
        // The overlay darkens with the header's way out, as one move.
        auto* overlay = overlayFade.Get();
        // This fade belongs to headerMove_, not to overlayTween_, so it is stopped together with
        // the panels' moves. On the way in the overlay is left to FadeOverlay, which has a
        // duration of its own.
        if (auto* image = overlay != nullptr ? overlay->gameObject().GetComponent<Engine::Image>() : nullptr)
            add(tweens.Fade(*image, 1, seconds).SetEase(Engine::Ease::Linear));
    }
    for (const MovingPart& part : MovingParts()) {
        if (part.rect == nullptr)
            continue;
        // A move gets only its destination, so a header turned round halfway continues from where
        // it is. It bounces into place but leaves at an even speed.
        add(tweens.LocalMove(part.rect->transform(), in ? part.resting : part.away, seconds)
                .SetEase(in ? Engine::Ease::OutBounce : Engine::Ease::Linear));
    }
    // With neither a panel nor an overlay the sequence would be empty; the interval makes
    // onComplete wait as long as a real move would.
    if (!moved)
        sequence.AppendInterval(seconds);
    sequence.SetTarget(*this).OnComplete(std::move(onComplete));
    headerMove_ = &sequence;
}

// Starts the way in and leaves the rest to its completion: until the panels have arrived,
// headerShown_ stays false, no mission item is spawned and onShowComplete is not raised.
void WorkerZoneScreen::ShowHeader() {
    FadeOverlay(0, kOverlayClearSeconds);
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    // A right panel still on its way jumps to where it was going; the others start from where they are.
    if (auto* right = panelRight.Get())
        tweens.Kill(right->transform(), true);
    for (const MovingPart& part : MovingParts())
        if (part.rect != nullptr)
            tweens.Kill(part.rect->transform());
    // Also resets the flag when the header was already in, so that mission starts during the
    // repeated move wait for the completion like the first time.
    headerShown_ = false;
    StartSequence(true, [this] {
        headerShown_ = true;
        // Must wait for the end of the move, since the target is read from the icon's position at
        // this moment; taken earlier, it could lie where the icon merely passed by.
        RegisterCurrencyTargets();
        if (const auto* missions = missions_.Get(); missions != nullptr && zoneId_ >= 0)
            SpawnZoneMission(missions->FindCurrentZoneMissionId(zoneId_));
        onShowComplete.Raise();
    });
}

// Plays the way out, then runs the optional callback and after it raises onHideComplete, so
// listeners are told once the callback has done its work, such as a change of game mode.
void WorkerZoneScreen::HideHeader(std::function<void()> onComplete) {
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    for (auto* rect : {panelLeft.Get(), panelCenter.Get(), panelRight.Get()})
        if (rect != nullptr)
            tweens.Kill(rect->transform());
    // A clearing fade still running towards 0 would work against the darkening to 1 that
    // StartSequence is about to add.
    if (auto* running = overlayTween_.Get())
        running->Kill();
    // Cleared before the items are removed and the move begins, so a mission that starts on the
    // way out adds no new item.
    headerShown_ = false;
    RemoveZoneMissions();
    StartSequence(false, [this, onComplete = std::move(onComplete)] {
        if (onComplete)
            onComplete();
        onHideComplete.Raise();
    });
}

// Safe to call again with the same id, and with one the manager has no data for: both leave the
// panel unchanged. The current id from ShowHeader is passed on unchecked and relies on this.
void WorkerZoneScreen::SpawnZoneMission(std::int32_t zoneMissionId) {
    auto* container = panelZoneMissions.Get();
    const Engine::Template* prefab = zoneMissionItemPrefab.Get();
    const auto* missions = missions_.Get();
    if (container == nullptr || prefab == nullptr || missions == nullptr ||
        missions->FindZoneMissionDataById(zoneMissionId) == nullptr)
        return;
    // One item per mission: a start event and the header's arrival may both ask for it.
    if (FindZoneMissionItem(zoneMissionId) != nullptr)
        return;
    Engine::GameObject* instance = Engine::Instantiate(world(), *prefab, &container->gameObject());
    auto* item = instance != nullptr ? instance->GetComponent<ZoneMissionItem>() : nullptr;
    if (item == nullptr) {
        // A template without a ZoneMissionItem is taken out again, or each call would leave
        // another unusable object in the panel.
        if (instance != nullptr)
            world().Destroy(*instance);
        return;
    }
    // FindZoneMissionItem compares this id, so the check against duplicates works only once it is
    // set.
    item->zoneMissionId = zoneMissionId;
}

void WorkerZoneScreen::RemoveZoneMissions() {
    auto* container = panelZoneMissions.Get();
    if (container == nullptr)
        return;
    for (auto* item : container->gameObject().GetComponentsInChildren<ZoneMissionItem>(true))
        world().Destroy(item->gameObject());
}

ZoneMissionItem* WorkerZoneScreen::FindZoneMissionItem(std::int32_t zoneMissionId) const {
    auto* container = panelZoneMissions.Get();
    if (container == nullptr)
        return nullptr;
    // An item that can no longer pay, or is already marked for destruction, may still be among the
    // children but does not count. Hiding and promptly showing the header therefore spawns a fresh
    // item instead of relying on one about to vanish.
    for (auto* item : container->gameObject().GetComponentsInChildren<ZoneMissionItem>(true))
        if (item->zoneMissionId == zoneMissionId && item->canPay() && !item->gameObject().doomed())
            return item;
    return nullptr;
}

// Both the starting points of rewards and the target they fly to go through here, which keeps the
// two ends of a flight in the same coordinates.
Engine::Vec2 WorkerZoneScreen::ToParticleLayer(Engine::Vec2 screenPoint) const {
    return Particles::ToParticleLayer(currencyParticleSystem.Get(), screenPoint);
}

void WorkerZoneScreen::RegisterCurrencyTargets() {
    auto* particles = currencyParticleSystem.Get();
    if (particles == nullptr)
        return;
    // Emptied before the lookups, so a target from an earlier zone or icon position cannot
    // survive, even when no new one can be set.
    particles->ClearCurrencyParticleTargets();
    const auto* zones = zones_.Get();
    const auto* definition = zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId_) : nullptr;
    const auto* production = headerPanelProduction.Get();
    const auto* icon = production != nullptr ? production->imageIconCurrency.Get() : nullptr;
    // Only the currency that the zone's definition names gets a target, at the icon in the
    // production panel.
    if (definition != nullptr && icon != nullptr)
        particles->AddCurrencyParticleTarget(definition->currencyId,
                                             ToParticleLayer(ScreenPosition(icon->gameObject())));
}

// The reward starts from the icon of the footer's boost button; if any link from the footer to
// that icon is missing, no particles are spawned.
void WorkerZoneScreen::OnBoosterUsage(const CurrencyAmount& reward) {
    auto* particles = currencyParticleSystem.Get();
    const auto* footer = footerPanel.Get();
    const auto* button = footer != nullptr ? footer->boostButton.Get() : nullptr;
    const auto* icon = button != nullptr ? button->imageIcon.Get() : nullptr;
    if (particles == nullptr || icon == nullptr)
        return;
    particles->SpawnCircle(ToParticleLayer(ScreenPosition(icon->gameObject())), kBoosterRadius, kParticles,
                           kParticleDelay, reward);
}

// Takes a map point through the zone camera to the screen and from there to the particle layer.
// The parameter hides the member function world(), hence the explicit this-> below.
void WorkerZoneScreen::FlyFromMap(Engine::Vec2 world, const CurrencyAmount& reward) {
    auto* particles = currencyParticleSystem.Get();
    const auto* zoneCamera = this->world().FindObjectOfType<Zone::Components::ZoneCameraComponent>();
    const auto* camera =
        zoneCamera != nullptr ? zoneCamera->gameObject().GetComponent<Engine::Camera>() : nullptr;
    if (particles == nullptr || camera == nullptr)
        return;
    const Engine::Vec3 onScreen = camera->WorldToScreenPoint({world.x, world.y, 0});
    particles->SpawnSwarm(ToParticleLayer({onScreen.x, onScreen.y}), kMapRadius, kParticles, kParticleDelay,
                          reward);
}

// The mode changes only when the header has left the screen. The callback captures nothing and
// fetches the manager when it runs.
void WorkerZoneScreen::ShowWorldMap() {
    HideHeader([] {
        if (auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>())
            modes->SwitchTo("worldmap");
    });
}

void WorkerZoneScreen::ShowCity() {
    HideHeader([] {
        // Built inside the callback because SwitchTo takes its address: a local of ShowCity would
        // be gone by the time the header has finished moving.
        const Zone::DataObjects::ShowZoneGameModeArgs args(1);
        if (auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>())
            modes->SwitchTo("basezone", &args);
    });
}

// Unlike the two buttons that leave the zone, this keeps the header in place and opens the popup
// at once. A negative zoneId_ opens nothing, as there is no zone to list.
void WorkerZoneScreen::ShowMonuments() {
    auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    if (popups == nullptr || zoneId_ < 0)
        return;
    const DataObjects::ShowMonumentsPopupArgs args(zoneId_);
    popups->Show("monuments", &args);
}

// Does nothing unless both a zone and its camera are in the world.
void WorkerZoneScreen::MoveToBase() {
    const auto* zone = world().FindObjectOfType<Components::WorkerZoneComponent>();
    auto* camera = world().FindObjectOfType<Zone::Components::ZoneCameraComponent>();
    if (zone != nullptr && camera != nullptr)
        camera->MoveTo(zone->GetBasePosition());
}

// Templates refer to the component by this type name in their component lists, so renaming the
// class affects them too.
APIARY_REGISTER_COMPONENT(WorkerZoneScreen);

}  // namespace Modules::Game::WorkerZone::UI
