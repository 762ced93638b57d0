/*
 * Builds rows for the zones whose pending income passes the threshold and turns a tap on collect
 * into swarms of coins. Awake fetches the services, picks the particle system, subscribes and
 * creates the rows; Start then moves the popup's own pool to a separate layer if that pool was
 * picked. Collecting goes through the manager: CollectBonus asks it to collect, and its zone event
 * comes back to OnZoneIdleIncomeCollect, which starts a swarm or credits the amount. The manager's
 * other events refresh the controls, and RegisterCurrencyTargets gives the pool its landing points
 * once the popup is shown.
 */
#include "game/idleincome/ui/IdleIncomePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutSystem.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/idleincome/ui/IdleIncomeItem.h"
#include "game/idleincome/ui/IdleIncomeTargets.h"
#include "game/idleincome/ui/ParticleLayerKeeper.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome {

using Framework::Services::ServiceContainer;

namespace {

constexpr const char* kWorldMapMode = "worldmap";
constexpr const char* kWorldMapScreen = "worldmap_screen";
constexpr double kRowThreshold = 0.1;  // the manager announces only incomes above it, too
// The swarm's shape is the same for any income: 500 honey and 25 jelly both leave as 10 particles.
constexpr float kSwarmRadius = 100;
constexpr int kSwarmParticles = 10;
constexpr float kSwarmDelay = 0.1f;

// Where a user-interface object's pivot is in the layer of a pool: the pool's particles sit at its
// lower-left corner (anchor 0,0), so that is their origin, in the pool's own pixels. A pool that is no
// rectangle takes screen pixels.
Engine::Vec2 LayerPoint(const Particles::ParticleSystem& pool, const Engine::RectTransform& rect) {
    const Engine::Vec3 pivot = rect.position();
    const Engine::Vec2 screen{pivot.x, pivot.y};
    const auto* layer = pool.gameObject().GetComponent<Engine::RectTransform>();
    if (layer == nullptr)
        return screen;
    const Engine::Rect area = layer->screenRect();
    const Engine::Vec2 scale = layer->scale();
    // With the layer's left edge at 100, a scale of 2 and a pivot at 300, local.x is (300 - 100) /
    // 2 = 100. A scale of zero gives 0 instead of a division by zero.
    const Engine::Vec2 local{scale.x != 0 ? (screen.x - area.x) / scale.x : 0,
                             scale.y != 0 ? (screen.y - area.y) / scale.y : 0};
    const Engine::Vec3 world = pool.transform().TransformPoint({local.x, local.y, 0});
    return {world.x, world.y};
}

// Null stands both for a missing image and for one without a rectangle; the callers treat the two
// alike, as having no place to fly from or to.
const Engine::RectTransform* RectOf(const Engine::ObjectRef<Engine::Image>& image) {
    const Engine::Image* i = image.Get();
    return i != nullptr ? i->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
}

template <class T>
void SetActive(const Engine::ObjectRef<T>& control, bool active) {
    // A control that is not there is skipped, which the video button needs, being an optional
    // reference.
    if (T* c = control.Get())
        c->gameObject().SetActive(active);
}

}  // namespace

void IdleIncomePopup::Awake() {
    gameModes_ = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
    idleIncome_ = ServiceContainer::Get<Managers::IdleIncomeManager>();
    screens_ = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    workerZones_ = ServiceContainer::Get<WorkerZone::Managers::WorkerZoneManager>();
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();

    // Needs gameModes_ and screens_ from above. The choice is made once and kept, while
    // IsWorldMapActive asks for the mode anew at each call.
    ChooseParticleSystem();

    if (auto* manager = idleIncome_.Get()) {
        manager->onZoneIdleIncomeCollect.Add([this](const auto& e) { OnZoneIdleIncomeCollect(e); }, this);
        manager->onIdleIncomeCollected.Add([this] { OnIdleIncomeCollected(); }, this);
        manager->onIdleIncomeBonusApplied.Add([this] { OnIdleIncomeBonusApplied(); }, this);
    }

    CreateItems();

    // The targets are measured from where the row icons stand on the screen, so this waits until
    // the show has completed and they are at rest.
    onShowComplete.Add([this](Framework::UI::Popups::PopupBehaviour*) { RegisterCurrencyTargets(); }, this);
    if (auto* button = collectButton.Get())
        button->onClick.Add([this] { CollectBonus(); }, this);
    if (auto* button = rewardedVideoButton.Get())
        button->onVideoRewarded.Add([this] { OnVideoRewarded(); }, this);
}

void IdleIncomePopup::Start() {
    // Moved once everything in the popup has woken: a pool taken out of a template while it is being woken
    // would miss its own wake-up.
    if (currencyParticleSystem_ && currencyParticleSystem_.Get() == currencyParticleSystemLocal.Get())
        KeepLocalParticlesBeyondThePopup();
    PopupBehaviour::Start();
    UpdateAll();
}

// Without a game mode manager or an active mode the answer is false, so the popup behaves as it
// does in a worker zone.
bool IdleIncomePopup::IsWorldMapActive() const {
    const auto* mode = gameModes_ ? gameModes_->FindActiveGameMode() : nullptr;
    return mode != nullptr && mode->gameModeId == kWorldMapMode;
}

// The world map's screen is found through what it implements for us; without it, or without its zones
// system, the popup's own coins fly.
void IdleIncomePopup::ChooseParticleSystem() {
    if (IsWorldMapActive() && screens_) {
        if (auto* targets = dynamic_cast<IdleIncomeTargets*>(screens_->Find(kWorldMapScreen))) {
            if (auto* zones = targets->ZoneParticleSystem()) {
                currencyParticleSystem_ = zones;
                return;
            }
        }
    }
    currencyParticleSystem_ = currencyParticleSystemLocal.Get();
}

void IdleIncomePopup::KeepLocalParticlesBeyondThePopup() {
    // Not null here: Start calls this only after checking that the reference is set.
    Particles::CurrencyParticleSystem* pool = currencyParticleSystem_.Get();
    Engine::GameObject& layer = world().CreateObject(gameObject().name() + "Particles");
    layer.AddComponent<Engine::RectTransform>();
    auto& canvas = layer.AddComponent<Engine::Canvas>();
    if (const Engine::Canvas* own = Engine::Canvas::RootOf(gameObject()))
        canvas.sortingOrder = own->sortingOrder + 1;  // the coins fly over the panel
    auto& scaler = layer.AddComponent<Engine::CanvasScaler>();
    // The same reference resolution and match give the new canvas the popup's scaling, so the
    // coins keep their size when they change layers.
    if (const auto* own = gameObject().GetComponent<Engine::CanvasScaler>()) {
        scaler.referenceResolution = own->referenceResolution;
        scaler.matchWidthOrHeight = own->matchWidthOrHeight;
    }
    auto& keeper = layer.AddComponent<ParticleLayerKeeper>();
    keeper.pool = pool;
    keeper.owner = LifeToken();
    pool->transform().SetParent(&layer.transform(), false);
}

void IdleIncomePopup::CreateItems() {
    const auto* zones = idleIncome_ ? idleIncome_->GetIdleIncomeZoneDataCollection() : nullptr;
    const Engine::Template* prefab = idleIncomeItemPrefab.Get();
    Engine::RectTransform* content = rectTransformContent.Get();
    if (zones == nullptr || prefab == nullptr || content == nullptr)
        return;
    for (const auto& zone : *zones) {
        // An amount of exactly 0.1 gets no row, and the negated comparison skips a NaN as well. Of
        // 500, 0.05 and 25 pending, the first and the last get rows.
        if (!(zone.idleIncome.amount > kRowThreshold))
            continue;
        Engine::GameObject* object = Engine::Instantiate(world(), *prefab, &content->gameObject());
        auto* item = object != nullptr ? object->GetComponent<IdleIncomeItem>() : nullptr;
        // An object without the component could never be filled in, so it is destroyed rather than
        // left as a blank row.
        if (item == nullptr) {
            Engine::Log::Warning("{0}: the row template carries no IdleIncomeItem", gameObject().Path());
            if (object != nullptr)
                world().Destroy(*object);
            continue;
        }
        item->zoneId = zone.zoneId;
        idleIncomeItems_.emplace_back(item);
    }
}

void IdleIncomePopup::CollectBonus() {
    if (!idleIncome_)
        return;
    // Collecting comes before hiding, because the swarms start from the rows' currency icons and
    // these must still be in place.
    idleIncome_->CollectIdleIncome();
    if (IsWorldMapActive())
        Hide();
}

// Nothing is redrawn here: the manager's onIdleIncomeBonusApplied reaches the popup and each
// subscribed row, which then read the new state themselves.
void IdleIncomePopup::OnVideoRewarded() {
    if (idleIncome_)
        idleIncome_->ApplyBonusOnIdleIncome();
}

void IdleIncomePopup::UpdateAll() {
    if (!idleIncome_)
        return;
    // Before collecting, the note and the collect button show, with the video button only while no
    // bonus is applied. Once collected, just the collected note remains of the four.
    const bool collected = idleIncome_->IsIdleIncomeCollected();
    const bool bonus = idleIncome_->HasIdleIncomeBonusApplied();
    SetActive(textNote, !collected);
    SetActive(textNoteCollected, collected);
    SetActive(rewardedVideoButton, !bonus && !collected);
    SetActive(collectButton, !collected);
}

void IdleIncomePopup::RegisterCurrencyTargets() {
    Particles::CurrencyParticleSystem* system = currencyParticleSystem_.Get();
    if (system == nullptr) {
        Engine::Log::Warning("currencyParticleSystem is null");
        return;
    }
    // Old targets go first, so showing the popup again replaces them instead of adding a second
    // set. The returns below therefore leave the pool with no targets at all.
    system->ClearCurrencyParticleTargets();
    if (!workerZones_)
        return;
    if (IsWorldMapActive()) {
        auto* targets =
            screens_ ? dynamic_cast<IdleIncomeTargets*>(screens_->Find(kWorldMapScreen)) : nullptr;
        if (targets == nullptr)
            return;
        for (const auto& [zoneId, position] : targets->ZoneMarkerTargets()) {
            // Targets are keyed by currency, not by zone: zone 2's marker becomes the place where
            // honey lands. A zone without a work zone definition has no currency to register and
            // is passed over.
            if (const auto* definition = workerZones_->FindWorkZoneDefinitionById(zoneId))
                system->AddCurrencyParticleTarget(definition->currencyId, position);
        }
        return;
    }
    // Layout is brought up to date first, since LayerPoint reads the icons' positions as they
    // stand at this moment.
    Engine::LayoutSystem::Of(world()).Run();
    for (const IdleIncomeItem* item : idleIncomeItems()) {
        const auto* definition = workerZones_->FindWorkZoneDefinitionById(item->zoneId);
        const Engine::RectTransform* icon = RectOf(item->imageZoneIcon);
        if (definition != nullptr && icon != nullptr)
            system->AddCurrencyParticleTarget(definition->currencyId, LayerPoint(*system, *icon));
    }
}

// Each zone's income leaves its row as one swarm. An income that cannot fly (no particle system, no row
// for its zone: the pending amounts can grow on a resume while the popup is open) is credited at once, so
// what the manager has cleared is never lost.
void IdleIncomePopup::OnZoneIdleIncomeCollect(const Events::ZoneIdleIncomeCollectEvent& event) {
    Particles::CurrencyParticleSystem* system = currencyParticleSystem_.Get();
    const IdleIncomeItem* item = FindIdleIncomeItemById(event.zoneId);
    const Engine::RectTransform* from = item != nullptr ? RectOf(item->imageCurrencyIcon) : nullptr;
    if (system != nullptr && from != nullptr) {
        // The rows may have shifted since the targets were registered, so layout runs again before
        // the starting point is read.
        Engine::LayoutSystem::Of(world()).Run();
        system->SpawnSwarm(LayerPoint(*system, *from), kSwarmRadius, kSwarmParticles, kSwarmDelay,
                           event.idleIncome);
        // The swarm carries the whole income and pays it on landing; going on to the Credit call
        // below would pay it twice.
        return;
    }
    // Only a missing pool is worth a warning. A missing row is an expected case and is credited
    // silently.
    if (system == nullptr)
        Engine::Log::Warning("currencyParticleSystem is null");
    if (currencies_)
        currencies_->Credit(event.idleIncome);
}

// Gives the first living row with this zone id, or null. References to destroyed rows stay in the
// list and are skipped.
IdleIncomeItem* IdleIncomePopup::FindIdleIncomeItemById(std::int32_t zoneId) const {
    for (const auto& ref : idleIncomeItems_) {
        IdleIncomeItem* item = ref.Get();
        if (item != nullptr && item->zoneId == zoneId)
            return item;
    }
    return nullptr;
}

// The result holds no nulls, because rows already destroyed are left out. The pointers do not keep
// their rows alive, so use them at once and do not store them.
std::vector<IdleIncomeItem*> IdleIncomePopup::idleIncomeItems() const {
    std::vector<IdleIncomeItem*> items;
    for (const auto& ref : idleIncomeItems_) {
        if (IdleIncomeItem* item = ref.Get())
            items.push_back(item);
    }
    return items;
}

APIARY_REGISTER_COMPONENT(IdleIncomePopup);

}  // namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome
