/*
 * Plays the game with one simulated finger. Act walks an ordered list of situations and takes the
 * first answer: nullopt passes the turn on, an action with a null command ends the turn without a
 * touch, and an action with a command goes to Perform, which injects the touches and steps the
 * world. What to tap is read from the game's managers and the live scene. Work that needs several
 * turns is tied together by member state: a worker zone sets intent_ and taps a building, and a
 * later turn reads intent_ in the popup to pick the button. The order of the situations is
 * therefore part of the logic.
 */
#include "app/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/ConsoleSession.h"
#include "app/ScreenPoint.h"
#include "engine/camera/Camera.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "framework/ui/widgets/StateButton.h"
#include "framework/ui/widgets/SubmitButton.h"
#include "game/basezone/components/ResearchBuildingComponent.h"
#include "game/basezone/components/ScoutTowerBuildingComponent.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/ui/BaseZoneScreen.h"
#include "game/basezone/ui/BoosterTechPopup.h"
#include "game/basezone/ui/BuildingInProgressPopup.h"
#include "game/basezone/ui/BuildingItem.h"
#include "game/basezone/ui/BuildingsPopup.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/exploration/managers/ExplorationManager.h"
#include "game/exploration/ui/ScoutTowerPopup.h"
#include "game/idleincome/ui/IdleIncomePopup.h"
#include "game/legal/LegalPopup.h"
#include "game/missions/managers/MissionManager.h"
#include "game/missions/ui/MissionItem.h"
#include "game/missions/ui/MissionsButton.h"
#include "game/research/managers/ResearchManager.h"
#include "game/research/ui/ResearchPopup.h"
#include "game/ui/widgets/CurrencyButton.h"
#include "game/ui/widgets/UpgradeButton.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/ResourceComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/BoosterManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/workerzone/ui/BuildingPopups.h"
#include "game/workerzone/ui/FooterPanel.h"
#include "game/workerzone/ui/HeaderPanelQueen.h"
#include "game/workerzone/ui/LevelUpQueenPopup.h"
#include "game/workerzone/ui/MonumentItem.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"
#include "game/zone/managers/ZoneManager.h"

namespace {

using Engine::Json;
using Modules::Framework::Services::ServiceContainer;
namespace Game = Modules::Game;
namespace WZ = Modules::Game::WorkerZone;
namespace Popups = Modules::Framework::UI::Popups;
namespace Widgets = Modules::Framework::UI::Widgets;
using Action = BotPlayer::Action;
using Intent = BotPlayer::Intent;

// Parent path of the zone markers: OnWorldMap appends the zone id, so zone 3 is looked up at kMap
// + "/Zone3/Sign".
constexpr const char* kMap = "/Main/Services/GameModeManager/WorldMapGameMode/Map";
constexpr std::int32_t kBaseZoneId = 1;
constexpr std::int32_t kScoutTowerId = 1102;     // the base zone's scout tower (basezone1.json)
constexpr std::int32_t kExplorationBeeType = 1;  // the kind of bee it sends (explorationbees.json)
// A zone keeps the bot for this many actions at least before it looks at the others.
constexpr int kMinActionsInZone = 12;
// A popup that has taken this many taps without closing is closed: the bot is not going to get further.
constexpr int kMaxTapsInPopup = 6;
// A popup closed with nothing in it to tap is not opened again from its button for this long.
constexpr double kReopenSeconds = 60;

// Callers check the result for null and treat a missing service as nothing to do. The popup
// handlers skip that check for PopupManager, because the popup situation that runs them has
// already found it.
template <class T>
T* Service() {
    return ServiceContainer::Get<T>();
}

// Stricter than Shown: the button must also be enabled, so a visible button that is greyed out,
// such as one for an unpaid upgrade, does not count. Null counts as not usable.
bool Usable(const Widgets::StateButton* button) {
    return button != nullptr && button->gameObject().activeInHierarchy() && button->isEnabled();
}
// An object can still be active while it is being destroyed, so destroying() is asked as well;
// otherwise the bot could aim at something about to vanish.
bool Shown(const Engine::GameObject* o) {
    return o != nullptr && o->activeInHierarchy() && !o->destroying();
}
// Lets callers pass the result of a lookup or a Get() directly: null is simply not shown.
bool Shown(const Engine::Component* c) {
    return c != nullptr && Shown(&c->gameObject());
}


// The command has the shape Perform reads: "cmd" plus a start point in screen coordinates.
Action TapPoint(std::string why, float x, float y) {
    return {std::move(why), Json{{"cmd", "tap"}, {"x", x}, {"y", y}}};
}
// A tap on a control, where it is on the screen (of siblings that share a name, the rows of a list or the
// field resources, a path would find only the first).
Action Tap(std::string why, const Engine::GameObject& object) {
    // Without a current world, or when the object has no screen point, the result is an action
    // with a null command. Act reads that as a busy screen: nothing is tapped and the later
    // situations are not asked in that turn.
    Engine::World* world = Engine::World::Current();
    if (world != nullptr) {
        if (const auto at = ScreenPointOf(object, *world)) {
            Action action = TapPoint(std::move(why), at->x, at->y);
            action.command["path"] = object.Path();  // for the reader of a trace; the point is what is tapped
            return action;
        }
    }
    return {std::move(why), nullptr};
}


// A tap on an object of the map; one out of view is brought in first by dragging the map towards the
// middle of the screen, as a finger pans.
// After this many pans towards one thing a tap is tried wherever it is on the screen: the map ends there.
constexpr int kMaxPans = 3;

// Gives a tap if the object can be touched now, a drag that brings it nearer if not, and nullopt
// if it has no screen point or the pans are used up. A caller that works towards one target over
// several turns passes pans, which must survive between the calls; without it no limit applies.
std::optional<Action> TapOnMap(std::string why, const Engine::GameObject& object, Engine::World& world,
                               int* pans = nullptr) {
    const auto at = ScreenPointOf(object, world);
    if (!at)
        return std::nullopt;
    const Engine::Screen& screen = Engine::Screen::Of(world);
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    // The limits are strict, so a point on the very edge counts as off the screen, and the
    // dispatcher is asked only about points inside it.
    const bool onScreen = at->x > 0 && at->x < w && at->y > 0 && at->y < h;
    // What the finger would touch there: the thing, or the HUD over it.
    const Engine::GameObject* under =
        onScreen ? world.System<Engine::PointerDispatcher>().ReceiverAt(*at) : nullptr;
    // A marker takes the tap on its sign, which is what the bot aims at: the parent counts too.
    const Engine::GameObject* parent =
        object.transform().parent() != nullptr ? &object.transform().parent()->gameObject() : nullptr;
    // A touch counts as reaching the object if the receiver is the object, its parent or something
    // below it. The descendant test compares paths with a trailing "/", so that ".../Zone1/" does
    // not match ".../Zone10/Sign"; rfind with position 0 tests only the beginning of the string.
    const bool reachable = under != nullptr && (under == &object || under == parent ||
                                                under->Path().rfind(object.Path() + "/", 0) == 0);
    // Normally the point must lie in the inner part of the screen: at 1000 by 2000 that is x
    // between 80 and 920 and y between 300 and 1600. After kMaxPans drags any reachable point on
    // the screen will do, since a target near the edge of the map cannot be brought further in.
    if (reachable && ((at->x > 0.08f * w && at->x < 0.92f * w && at->y > 0.15f * h && at->y < 0.8f * h) ||
                      (pans != nullptr && *pans >= kMaxPans))) {
        // The count belongs to one target, so it starts again at zero for the next one once a tap
        // is given.
        if (pans != nullptr)
            *pans = 0;
        return Tap(std::move(why), object);
    }
    // The count goes up before the comparison: with kMaxPans at 3, six calls answer with a drag
    // and the seventh gives up and resets the count. The caller must then choose something else or
    // pass the turn on.
    if (pans != nullptr && ++*pans > 2 * kMaxPans) {
        *pans = 0;
        return std::nullopt;  // out of reach
    }
    // The way from the target to the middle of the screen, limited to 40% of the width and 30% of
    // the height. The drag is laid evenly around the middle, so both of its ends stay on the
    // screen. With a width of 1000 and a target at x 900, dx is -400 and the finger goes from 700
    // to 300.
    const float dx = std::clamp(w / 2 - at->x, -0.4f * w, 0.4f * w);
    const float dy = std::clamp(h / 2 - at->y, -0.3f * h, 0.3f * h);
    const float x = w / 2 - dx / 2;
    const float y = h / 2 - dy / 2;
    return Action{
        "pan to " + why,
        Json{{"cmd", "drag"}, {"x", x}, {"y", y}, {"toX", x + dx}, {"toY", y + dy}, {"frames", 12}}};
}

// The close button is preferred and the backdrop is the fallback. A popup that shows neither gives
// nullopt, which the popup situation turns into waiting.
std::optional<Action> Close(const Popups::PopupBehaviour& popup, const char* why) {
    if (Shown(popup.closeButton.Get()))
        return Tap(why, popup.closeButton.Get()->gameObject());
    if (Shown(popup.backdrop.Get()))
        return Tap(why, popup.backdrop.Get()->gameObject());
    return std::nullopt;
}

// An empty string stands both for a missing manager and for no active mode. The "starting"
// situation and SomethingToDo read it as a game that is not up yet.
std::string ActiveMode() {
    auto* modes = Service<Modules::Framework::GameModes::GameModeManager>();
    const auto* mode = modes != nullptr ? modes->FindActiveGameMode() : nullptr;
    return mode != nullptr ? mode->gameModeId : "";
}

// Null covers a missing manager, an unknown id and a screen that exists but is hidden, so callers
// need one check only.
template <class Screen>
Screen* ShownScreen(const char* id) {
    auto* screens = Service<Modules::Framework::UI::Screens::ScreenManager>();
    auto* screen = screens != nullptr ? screens->Find<Screen>(id) : nullptr;
    return Shown(screen) ? screen : nullptr;
}

// Without the manager the balance is 0, so anything with a price above zero counts as not
// affordable.
double Balance(std::int32_t currencyId) {
    const auto* currencies = Service<Game::Currency::Managers::CurrencyManager>();
    return currencies != nullptr ? currencies->GetAmount(currencyId) : 0;
}

// The zone's income per second now, in its own currency (what the header shows).
double ZoneIncome(std::int32_t zoneId) {
    // The total is what generators and workers earn together. If either manager is missing the
    // answer is 0 rather than half the sum.
    const auto* generators = Service<WZ::Managers::GeneratorManager>();
    const auto* workers = Service<WZ::Managers::WorkerManager>();
    if (generators == nullptr || workers == nullptr)
        return 0;
    return generators->GetIdleIncomeZone(zoneId).amount + workers->GetIdleIncomeZone(zoneId).amount;
}

// Two managers share this knowledge: one lists which zones are worker zones, the other knows which
// are unlocked. The ids keep the order of the definitions, and the list is empty if either manager
// is missing.
std::vector<std::int32_t> UnlockedWorkerZones() {
    std::vector<std::int32_t> ids;
    const auto* zones = Service<WZ::Managers::WorkerZoneManager>();
    const auto* map = Service<Game::Zone::Managers::ZoneManager>();
    if (zones == nullptr || map == nullptr)
        return ids;
    for (const auto* d : zones->GetWorkerZoneDefinitions())
        if (map->IsZoneUnlocked(d->zoneId))
            ids.push_back(d->zoneId);
    return ids;
}

// Something in the base zone the bot can tap now: a building to start or to collect, a research, the
// scout tower's bee.
bool BaseZoneHasWork() {
    // Only asks and changes nothing, so it can be called freely as a condition. Without the
    // building manager the answer is false, even if research or the bee would have something to
    // offer.
    const auto* buildings = Service<Game::BaseZone::Managers::BaseBuildingManager>();
    if (buildings == nullptr)
        return false;
    const auto* exploration = Service<Game::Exploration::Managers::ExplorationManager>();
    const bool beeOut = exploration != nullptr && exploration->GetCurrentExplorationBee() != nullptr;
    if (const auto* list = buildings->FindBaseBuildings(kBaseZoneId)) {
        for (const auto& b : list->items) {
            // Asked before any other condition: a finished building is work whatever else is going
            // on in the zone, whereas starting one needs an idle zone.
            if (buildings->IsBaseBuildingUpgradeComplete(b.baseBuildingId))
                return true;
            // The scout tower is not rebuilt while its bee is out (the bee could not come home).
            if (!buildings->IsAnyUpgradeInProgress(kBaseZoneId) &&
                buildings->CanUpgradeBaseBuilding(b.baseBuildingId) &&
                !(beeOut && b.baseBuildingId == kScoutTowerId))
                return true;
        }
    }
    if (const auto* research = Service<Game::Research::Managers::ResearchManager>()) {
        if (const auto* data = research->researchDataCollection()) {
            for (const auto& r : data->items)
                if (research->CanUnlockResearch(r.researchId))
                    return true;
        }
    }
    if (exploration != nullptr) {
        const auto* bee = exploration->GetCurrentExplorationBee();
        if (bee != nullptr && exploration->CanCollectExplorationBee(bee->explorationBeeId))
            return true;
        // A scout tower with its bee at home: it could fly.
        const std::int32_t tower = buildings->GetBaseBuildingLevel(kScoutTowerId);
        // Level 0 means the tower is not built and so has no bee to send. The tower's level is
        // also part of the question whether the bee may fly.
        if (bee == nullptr && tower > 0 && exploration->CanSendExplorationBee(kExplorationBeeType, tower))
            return true;
    }
    return false;
}

// True as soon as one locked zone may be unlocked. InWorkerZone takes this as a reason to leave at
// once, and OnWorldMap then looks for that zone's sign.
bool ZoneToUnlock() {
    const auto* map = Service<Game::Zone::Managers::ZoneManager>();
    if (map == nullptr || map->zoneDataCollection() == nullptr)
        return false;
    for (const auto& z : map->zoneDataCollection()->items)
        if (!z.unlocked && map->CanUnlockZone(z.zoneId))
            return true;
    return false;
}

// The scene object of a building of the shown worker zone by its id.
const Engine::GameObject* BuildingObject(Engine::World& world, std::int32_t id) {
    // Generators, storages and bases are searched in this order and the first equal id wins, so
    // the ids must not overlap between the three kinds. Null means no such building is in the
    // scene, and the callers then skip the tap.
    for (auto* g : world.FindObjectsOfType<WZ::Components::GeneratorComponent>())
        if (g->generatorId == id)
            return &g->gameObject();
    for (auto* s : world.FindObjectsOfType<WZ::Components::StorageComponent>())
        if (s->storageId == id)
            return &s->gameObject();
    for (auto* b : world.FindObjectsOfType<WZ::Components::BaseComponent>())
        if (b->baseId == id)
            return &b->gameObject();
    return nullptr;
}

// The worker zone's popup that sells what the bot meant to buy: the button of its intent.
std::optional<Action> BuyInPopup(BotPlayer& bot, Popups::PopupBehaviour& popup, Intent intent,
                                 const char* why);

}  // namespace

// Fills the two tables the bot runs on: situations_ in order of priority, and popups_ by popup id.
// A popup handler that returns nullopt says there is nothing more to do in its popup, which then
// gets closed. The seed fixes the sequence of random draws used for patience and for the choice of
// zones.
BotPlayer::BotPlayer(std::uint32_t seed) : random_(seed) {
    // The order decides who acts. The tutorial comes before the popups, because its arrow may
    // point into an open popup. The popups come before the zones, so that the bot deals with the
    // popup on top instead of reaching for the map behind it. The three zone situations exclude
    // each other by the active mode.
    situations_ = {
        {"starting",
         [](BotPlayer&, Engine::World&) -> std::optional<Action> {
             // Until a mode is up there is nothing to look at; the game is still loading.
             return ActiveMode().empty() ? std::optional<Action>(Action{"wait", nullptr}) : std::nullopt;
         }},
        {"tutorial",
         [](BotPlayer& bot, Engine::World& world) -> std::optional<Action> {
             // An answer that is not ok, or that lacks "complete", counts as a finished tutorial,
             // so play goes on with the next situations.
             const Json answer = Engine::Console::Execute(Json{{"cmd", "tutorial"}}, world);
             if (!answer.value("ok", false) || answer.value("complete", true))
                 return std::nullopt;
             const Json& current = answer["current"];
             if (current.is_null())
                 return std::nullopt;
             // A story step is advanced by its continue button alone. If the button is not in the
             // scene yet, the bot waits instead of passing on, so no other situation acts in the
             // middle of the story.
             if (current.value("kind", "") == "story" && current["continue"].is_string()) {
                 const auto* button = world.Find(current["continue"].get<std::string>());
                 return button != nullptr ? Tap("tutorial: continue", *button) : Action{"wait", nullptr};
             }
             if (!current.contains("arrow") || !current["arrow"].is_object())
                 return std::nullopt;
             // A step whose button cannot be paid yet waits: the player looks around and comes back.
             const double now = world.time().time;
             // During the wait the turn passes to the later situations, which can earn what the
             // step costs.
             if (now < bot.tutorialWaitUntil_)
                 return std::nullopt;
             const Json& arrow = current["arrow"];
             // The target is only looked at to see whether its button is disabled; the tap goes to
             // the arrow's own x and y. A step whose target is not found, or is no StateButton, is
             // therefore tapped all the same.
             const auto* target = world.Find(arrow.value("target", std::string()));
             const auto* button = target != nullptr ? target->GetComponent<Widgets::StateButton>() : nullptr;
             if (button != nullptr && !button->isEnabled()) {
                 // Counted on the world's clock: a button found disabled at 100 keeps the tutorial
                 // quiet until 120, then it is looked at again.
                 bot.tutorialWaitUntil_ = now + 20;
                 return std::nullopt;
             }
             return TapPoint("tutorial: " + current.value("tutorialId", std::string()),
                             arrow["x"].get<float>(), arrow["y"].get<float>());
         }},
        {"popup",
         [](BotPlayer& bot, Engine::World& world) -> std::optional<Action> {
             auto* popups = Service<Popups::PopupManager>();
             if (popups == nullptr || !popups->IsAnyPopupVisible())
                 return std::nullopt;
             // The last popup in the list is the one on top and the only one handled. The
             // visibility check has to come before back(), which needs a list that is not empty.
             Popups::PopupBehaviour* top = popups->popups().back();
             if (top->isHiding() || top->isShowing())  // still moving in or out
                 return Action{"wait for the popup", nullptr};
             std::optional<Action> action;
             // Raised before the comparison, so the handler is asked six times and from the
             // seventh turn on the popup is closed. Turns spent waiting for the animation do not
             // count. Act resets the counter only when another situation performs an action, so
             // popups that follow each other directly share it.
             if (++bot.tapsInPopup_ <= kMaxTapsInPopup) {
                 if (auto it = bot.popups_.find(top->popupId); it != bot.popups_.end())
                     action = it->second(bot, world);
             }
             if (!action) {
                 // The time is noted under the popup's id. closedLately in the zone situations
                 // compares it with kReopenSeconds, so that the bot does not open and close the
                 // same popup over and over.
                 action = Close(*top, "close the popup");
                 bot.closedAt_[top->popupId] = world.time().time;
             }
             // The reason text carries meaning here: an action whose text begins with "close" also
             // ends the buying intent. A handler's own text must not begin with that word, or the
             // intent would be lost after its first tap.
             bot.intent_ = action && action->why.starts_with("close") ? Intent::None : bot.intent_;
             return action ? action : std::optional<Action>(Action{"wait for the popup", nullptr});
         }},
        {"workerzone", [](BotPlayer& bot, Engine::World& world) { return bot.InWorkerZone(world); }},
        {"worldmap", [](BotPlayer& bot, Engine::World& world) { return bot.OnWorldMap(world); }},
        {"basezone", [](BotPlayer& bot, Engine::World& world) { return bot.InBaseZone(world); }},
    };

    popups_["idleincome"] = [](BotPlayer&, Engine::World&) -> std::optional<Action> {
        auto* popup =
            Service<Popups::PopupManager>()->Find<Game::IdleIncome::UI::Popups::IdleIncome::IdleIncomePopup>(
                "idleincome");
        if (popup != nullptr && Shown(popup->collectButton.Get()))
            return Tap("collect the income of the time away", popup->collectButton.Get()->gameObject());
        return std::nullopt;
    };
    // If the button cannot be used the popup is closed, and the time noted then keeps InWorkerZone
    // away from the queen's button for a while.
    popups_["levelup_queen"] = [](BotPlayer&, Engine::World&) -> std::optional<Action> {
        auto* popup = Service<Popups::PopupManager>()->Find<WZ::UI::LevelUpQueenPopup>("levelup_queen");
        if (popup != nullptr && Usable(popup->collectButton.Get()))
            return Tap("level the queen up", popup->collectButton.Get()->gameObject());
        return std::nullopt;
    };
    // These popups share one handler that differs only in the id. The captured pointer refers to a
    // string literal, so it stays valid for as long as the handler lives.
    for (const char* id :
         {"upgrade_base", "unlock_generator", "upgrade_generator", "unlock_storage", "upgrade_storage"}) {
        popups_[id] = [id](BotPlayer& bot, Engine::World&) -> std::optional<Action> {
            auto* popup = Service<Popups::PopupManager>()->Find(id);
            // Without an intent the bot did not come here to buy, so the popup gets closed. The
            // intent stays set after a purchase, so the next turn buys again in the same popup
            // until the button is no longer usable or the tap limit is reached.
            if (popup == nullptr || bot.intent_ == Intent::None)
                return std::nullopt;
            return BuyInPopup(bot, *popup, bot.intent_, id);
        };
    }
    popups_["unlock_zone"] = [](BotPlayer&, Engine::World&) -> std::optional<Action> {
        auto* popup =
            Service<Popups::PopupManager>()->Find<Game::WorldMap::UI::Popups::UnlockZone::UnlockZonePopup>(
                "unlock_zone");
        if (popup != nullptr && Usable(popup->buttonUnlock.Get()))
            return Tap("unlock the zone", popup->buttonUnlock.Get()->gameObject());
        return std::nullopt;
    };
    popups_["missions"] = [](BotPlayer&, Engine::World& world) -> std::optional<Action> {
        // One mission is collected per turn; the next turn searches the rows afresh, so no pointer
        // to a row has to outlive the tap that may remove it.
        for (auto* item : world.FindObjectsOfType<Game::Missions::UI::MissionItem>())
            if (Usable(item->collectButton.Get()))
                return Tap("collect a mission", item->collectButton.Get()->gameObject());
        return std::nullopt;
    };
    popups_["monuments"] = [](BotPlayer&, Engine::World& world) -> std::optional<Action> {
        for (auto* item : world.FindObjectsOfType<WZ::UI::MonumentItem>())
            if (Usable(item->upgradeButton.Get()))
                return Tap("build a monument", item->upgradeButton.Get()->gameObject());
        return std::nullopt;
    };
    // The base zone's popups all carry building rows: collect what is finished, start what can be paid.
    const auto buildingRows = [](BotPlayer&, Engine::World& world) -> std::optional<Action> {
        // Gives one tap per turn. Within a row collecting comes before building and building
        // before upgrading.
        auto* buildings = Service<Game::BaseZone::Managers::BaseBuildingManager>();
        for (auto* item : world.FindObjectsOfType<Game::BaseZone::UI::BuildingItem>()) {
            if (!Shown(item))
                continue;
            if (Usable(item->completeButton.Get()))
                return Tap("collect a finished building", item->completeButton.Get()->gameObject());
            // One construction at a time runs; the rows show the price of the others all the same.
            if (buildings != nullptr && buildings->IsAnyUpgradeInProgress(kBaseZoneId))
                continue;
            // Under construction, the scout tower opens on its building site: its bee could not come home.
            const auto* exploration = Service<Game::Exploration::Managers::ExplorationManager>();
            if (item->baseBuildingId == kScoutTowerId && exploration != nullptr &&
                exploration->GetCurrentExplorationBee() != nullptr)
                continue;
            if (Usable(item->unlockButton.Get()))
                return Tap("build a base building", item->unlockButton.Get()->gameObject());
            if (Usable(item->upgradeButton.Get()))
                return Tap("upgrade a base building", item->upgradeButton.Get()->gameObject());
        }
        return std::nullopt;
    };
    // The same handler serves both popups: it looks for rows in the scene and does not depend on
    // which popup shows them.
    popups_["buildings"] = buildingRows;
    popups_["boostertech"] = buildingRows;
    popups_["building_in_progress"] = [](BotPlayer&, Engine::World&) -> std::optional<Action> {
        auto* popup = Service<Popups::PopupManager>()->Find<Game::BaseZone::UI::BuildingInProgressPopup>(
            "building_in_progress");
        if (popup != nullptr && Usable(popup->completeButton.Get()))
            return Tap("collect the building", popup->completeButton.Get()->gameObject());
        return std::nullopt;  // the timer runs on without the popup
    };
    // buildingRows is captured by copy, because the local variable ends with the constructor while
    // the handler is called long after. Building rows come first, and research is tried when they
    // offer nothing.
    popups_["research"] = [buildingRows](BotPlayer& bot, Engine::World& world) -> std::optional<Action> {
        if (auto row = buildingRows(bot, world))
            return row;
        for (auto* item : world.FindObjectsOfType<Game::Research::UI::ResearchItem>())
            if (Shown(item) && Usable(item->unlockButton.Get()))
                return Tap("research", item->unlockButton.Get()->gameObject());
        return std::nullopt;
    };
    // A returned bee is collected before another is sent, and the tower's own building row comes
    // last, since it is skipped for as long as a bee is out.
    popups_["scouttower"] = [buildingRows](BotPlayer& bot, Engine::World& world) -> std::optional<Action> {
        for (auto* panel : world.FindObjectsOfType<Game::Exploration::UI::ExplorationInProgressPanel>())
            if (Shown(panel) && Usable(panel->collectButton.Get()))
                return Tap("collect the exploration bee", panel->collectButton.Get()->gameObject());
        for (auto* panel : world.FindObjectsOfType<Game::Exploration::UI::ExplorationSendPanel>())
            if (Shown(panel) && Usable(panel->sendButton.Get()))
                return Tap("send the exploration bee", panel->sendButton.Get()->gameObject());
        return buildingRows(bot, world);
    };
    // A new player answers the consent popup first, as a person must before the game begins.
    popups_["legal"] = [](BotPlayer&, Engine::World&) -> std::optional<Action> {
        auto* popup = Service<Popups::PopupManager>()->Find<Game::Common::Components::LegalPopup>("legal");
        if (popup != nullptr && Shown(popup->submitButton.Get()))
            return Tap("accept the terms and the privacy policy", popup->submitButton.Get()->gameObject());
        return std::nullopt;
    };
}

namespace {

// The type of the popup says which buttons exist and the intent says which one is meant. If the
// two do not fit, button stays null, Usable refuses it and the caller gets nullopt, so the popup
// is closed without buying anything.
std::optional<Action> BuyInPopup(BotPlayer&, Popups::PopupBehaviour& popup, Intent intent, const char* why) {
    Widgets::StateButton* button = nullptr;
    if (auto* base = dynamic_cast<WZ::UI::UpgradeBasePopup*>(&popup)) {
        // This popup sells two things, a worker and the next level of the base, so the intent is
        // what keeps the bot from paying for the wrong one.
        if (intent == Intent::BuildWorker)
            button = base->buildButton.Get();
        else if (intent == Intent::UpgradeBase)
            button = base->upgradeButton.Get();
    } else if (auto* generator = dynamic_cast<WZ::UI::GeneratorPopup*>(&popup)) {
        if (intent == Intent::UnlockGenerator || intent == Intent::UpgradeGenerator)
            button = generator->upgradeButton.Get();
    } else if (auto* unlock = dynamic_cast<WZ::UI::UnlockStoragePopup*>(&popup)) {
        if (intent == Intent::UnlockStorage)
            button = unlock->unlockButton.Get();
    } else if (auto* upgrade = dynamic_cast<WZ::UI::UpgradeStoragePopup*>(&popup)) {
        if (intent == Intent::UpgradeStorage)
            button = upgrade->upgradeButton.Get();
    }
    if (!Usable(button))
        return std::nullopt;
    return Tap(std::string("buy in ") + why, button->gameObject());
}

}  // namespace

namespace {

// Valid points run from 0 up to but not including the width and the height. A command without
// coordinates gets -1 from Perform and so fails here.
bool OnScreen(Engine::Vec2 p, Engine::World& world) {
    const Engine::Screen& screen = Engine::Screen::Of(world);
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(screen.width()) &&
           p.y < static_cast<float>(screen.height());
}

}  // namespace

// A finger: down in one frame, up in the next, at one point; or down, moved over some frames, up at
// another. A finger leaves the screen when it lifts, so nothing hovers between two actions (a mouse would).
Json BotPlayer::Perform(const Json& command, Engine::World& world) {
    // Perform steps the world itself: a tap advances the game by two frames and a drag by its move
    // frames plus two. The answer has "ok", with "error" when refused and, for a tap, "hit" with
    // the path of what received it.
    auto& input = world.System<Engine::Input>();
    // The step length is the console session's, so the bot's frames advance the game by the same
    // time as frames stepped there.
    const float dt = world.System<ConsoleSession>().deltaTime;
    const std::string cmd = command.value("cmd", "");
    const Engine::Vec2 from{command.value("x", -1.0f), command.value("y", -1.0f)};
    // Refused before any touch is injected, so no finger is left down in a paused game.
    if (world.paused())
        return Json{{"ok", false}, {"error", "the game is paused"}};
    if (!OnScreen(from, world))
        return Json{{"ok", false}, {"error", "off the screen"}};
    if (cmd == "tap") {
        // Named before the tap: what it opens or closes may be gone after it.
        const Engine::GameObject* receiver = world.System<Engine::PointerDispatcher>().ReceiverAt(from);
        const std::string hit = receiver != nullptr ? receiver->Path() : "";
        input.InjectTouch(kFinger, Engine::TouchPhase::Began, from);
        // The step between the two touches lets the game see the finger down for a whole frame;
        // without it both phases would fall into the same one.
        world.Step(dt);
        input.InjectTouch(kFinger, Engine::TouchPhase::Ended, from);
        world.Step(dt);
        return Json{{"ok", true}, {"hit", hit}};
    }
    if (cmd == "drag") {
        const Engine::Vec2 to{command.value("toX", from.x), command.value("toY", from.y)};
        // The end point is checked before the finger goes down, so a refused drag leaves no touch
        // begun and not ended.
        if (!OnScreen(to, world))
            return Json{{"ok", false}, {"error", "off the screen"}};
        // At least one move frame, since t divides by this number.
        const int frames = std::max(1, command.value("frames", 10));
        input.InjectTouch(kFinger, Engine::TouchPhase::Began, from);
        world.Step(dt);
        for (int i = 1; i <= frames; ++i) {
            // t runs from 1/frames up to 1, so the last move lands on the end point before the
            // finger lifts there. From 700 to 300 in 12 frames the finger moves about 33 a frame.
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            input.InjectTouch(kFinger, Engine::TouchPhase::Moved,
                              Engine::Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            world.Step(dt);
        }
        input.InjectTouch(kFinger, Engine::TouchPhase::Ended, to);
        world.Step(dt);
        return Json{{"ok", true}};
    }
    return Json{{"ok", false}, {"error", "the bot has no finger move \"" + cmd + "\""}};
}

// Forgets what belonged to the previous run. The noted times must go too, as they would otherwise
// be compared with the clock of the new one. patience_ needs no reset: zoneHere_ at -1 makes
// InWorkerZone draw it again.
void BotPlayer::Restarted() {
    intent_ = Intent::None;
    tapsInPopup_ = 0;
    actionsHere_ = 0;
    zoneHere_ = -1;
    nextVisit_ = -1;
    tutorialWaitUntil_ = 0;
    closedAt_.clear();
    pans_ = 0;
}

// Performs one action at most per call. The returned action is the one that was tried, and nullopt
// means nothing was touched, either because the screen is busy or because no situation had
// anything to do.
std::optional<Action> BotPlayer::Act(Engine::World& world) {
    for (const Situation& s : situations_) {
        std::optional<Action> action = s.decide(*this, world);
        if (!action)
            continue;
        // Ends the turn here instead of asking the next situation, which might tap something
        // behind a popup or on a screen that is still moving.
        if (action->command.is_null())
            return std::nullopt;  // the screen is busy: look again later
        // Taps outside a popup mean the next popup is a new one.
        if (std::string_view(s.name) != "popup")
            tapsInPopup_ = 0;
        const Json answer = Perform(action->command, world);
        // The log file keeps every level: what the bot did and why, for whoever wonders.
        Engine::Log::Debug("Bot: {0}: {1} {2} -> {3}", s.name, action->why, action->command.dump(),
                           answer.dump());
        // A refused action is returned like a performed one; only the text tells the caller the
        // difference.
        if (!answer.value("ok", false))
            action->why += " (refused: " + answer.value("error", std::string("?")) + ")";
        return action;
    }
    return std::nullopt;
}

// Rates the purchases of one zone by income gained per unit of price. The result may be something
// that cannot be paid yet, meaning the bot saves for it, so callers must look at affordable before
// they act.
std::optional<BotPlayer::Purchase> BotPlayer::BestPurchase(std::int32_t zoneId) const {
    const auto* zones = Service<WZ::Managers::WorkerZoneManager>();
    const auto* generators = Service<WZ::Managers::GeneratorManager>();
    const auto* storages = Service<WZ::Managers::StorageManager>();
    const auto* bases = Service<WZ::Managers::BaseManager>();
    const auto* workers = Service<WZ::Managers::WorkerManager>();
    if (zones == nullptr || generators == nullptr || storages == nullptr || bases == nullptr ||
        workers == nullptr)
        return std::nullopt;
    const auto* data = zones->FindWorkZoneDataById(zoneId);
    const auto* definition = zones->FindWorkZoneDefinitionById(zoneId);
    if (data == nullptr || definition == nullptr)
        return std::nullopt;
    const double income = ZoneIncome(zoneId);
    std::vector<Purchase> options;
    // A negative price or a gain of zero or less drops the option. One that is not allowed or not
    // paid for yet stays in the list with affordable false, so that saving for it can win over a
    // poor purchase now.
    const auto offer = [&](Intent intent, std::int32_t id,
                           const Game::Currency::DataObjects::CurrencyAmount& price, double gain, bool can) {
        if (price.amount < 0 || gain <= 0)
            return;
        options.push_back({intent, id, price.amount, gain, can && Balance(price.currencyId) >= price.amount});
    };
    const auto* workerDefinition = workers->FindWorkerDefinition(definition->workerType);
    const std::int32_t workerLevel = workers->GetWorkerLevel(zoneId);
    const std::int32_t numWorkers = workers->GetNumWorkers(zoneId);
    if (workerDefinition != nullptr && numWorkers < workers->GetMaxWorkers(zoneId)) {
        // The first bees carry more than their idle income says: nothing flies without them.
        const double gain = workerDefinition->GetIdleIncomeByLevel(workerLevel) * (numWorkers < 2 ? 10 : 1);
        // Workers are built at a base, so the first base's id is kept as the building to open; 0
        // stands in when the zone has none.
        offer(Intent::BuildWorker, data->bases.items.empty() ? 0 : data->bases.items.front().baseId,
              workers->GetWorkerBuildCosts(zoneId), gain, workers->CanBuildWorker(zoneId));
    }
    for (const auto& b : data->bases.items) {
        if (workerDefinition == nullptr || b.level >= bases->GetMaxBaseLevel(zoneId))
            continue;
        // The level of a base sets the income of each worker, so the gain grows with their number:
        // 5 workers going from 2.0 to 2.6 give 3.0. Without workers the gain is 0 and offer drops
        // the upgrade.
        const double gain = numWorkers * (workerDefinition->GetIdleIncomeByLevel(b.level + 1) -
                                          workerDefinition->GetIdleIncomeByLevel(b.level));
        offer(Intent::UpgradeBase, b.baseId, bases->GetBaseUpgradeCosts(b.baseId), gain,
              bases->CanUpgradeBase(b.baseId));
    }
    for (const auto& g : data->generators.items) {
        // Level 0 means still locked. Unlocking is then rated like a step from level 0 to 1, with
        // the same gain formula and the same source for the price as an upgrade.
        const bool unlock = g.level == 0;
        const double gain = generators->GetIdleIncome(g.generatorId, g.level + 1) -
                            generators->GetIdleIncome(g.generatorId, g.level);
        offer(unlock ? Intent::UnlockGenerator : Intent::UpgradeGenerator, g.generatorId,
              generators->GetGeneratorCosts(g.generatorId), gain,
              unlock ? generators->CanUnlockGenerator(g.generatorId)
                     : generators->CanUpgradeGenerator(g.generatorId));
    }
    // The gain is the added bonus times the zone's income: at 50 a second, a bonus going from 0.10
    // to 0.15 counts as 2.5. The income is taken as 0.1 at least, so that storages are not dropped
    // in a zone that earns nothing yet.
    for (const auto& s : data->storages.items) {
        const bool unlock = s.level == 0;
        // A storage pours in a bonus on every delivery, which a tap collects: worth its share of the income.
        const double gain = std::max(income, 0.1) * (storages->GetStorageBonus(s.storageType, s.level + 1) -
                                                     storages->GetStorageBonus(s.storageType, s.level));
        offer(unlock ? Intent::UnlockStorage : Intent::UpgradeStorage, s.storageId,
              unlock ? storages->GetStorageUnlockCosts(s.storageId)
                     : storages->GetStorageUpgradeCosts(s.storageId),
              gain,
              unlock ? storages->CanUnlockStorage(s.storageId) : storages->CanUpgradeStorage(s.storageId));
    }
    if (options.empty())
        return std::nullopt;
    // Prices below 1 count as 1, so a free purchase does not divide by zero: a gain of 5 for
    // nothing has the ratio 5.
    const auto ratio = [](const Purchase& p) { return p.gain / std::max(p.price, 1.0); };
    // Of equal ratios the first one offered wins, so the order above (worker, bases, generators,
    // storages) settles ties.
    const auto best =
        std::max_element(options.begin(), options.end(),
                         [&](const Purchase& a, const Purchase& b) { return ratio(a) < ratio(b); });
    if (best->affordable)
        return *best;
    // Saving for the best is worth it unless something nearly as good can be had now.
    std::optional<Purchase> now;
    // With a best ratio of 0.10 that cannot be paid, an affordable 0.06 is bought now, while an
    // affordable 0.04 falls below the half and is passed over.
    for (const auto& p : options)
        if (p.affordable && ratio(p) >= 0.5 * ratio(*best) && (!now || ratio(p) > ratio(*now)))
            now = p;
    return now ? now : std::optional<Purchase>(*best);
}

// Gives nullopt while the world map button is not shown; InWorkerZone then stays in the zone and
// tries again on a later turn.
std::optional<Action> BotPlayer::Leave(Engine::World&, const char* why) {
    auto* screen = ShownScreen<WZ::UI::WorkerZoneScreen>(WZ::UI::WorkerZoneScreen::kScreenId);
    if (screen == nullptr || !Shown(screen->buttonWorldMap.Get()))
        return std::nullopt;
    return Tap(why, screen->buttonWorldMap.Get()->gameObject());
}

// The steps stand in order of priority: collecting what is ready, then the popups that promise
// something, then buying, and only then leaving. The first step that finds something returns, so
// each turn does one thing.
std::optional<Action> BotPlayer::InWorkerZone(Engine::World& world) {
    if (ActiveMode() != "workerzone")
        return std::nullopt;
    auto* screen = ShownScreen<WZ::UI::WorkerZoneScreen>(WZ::UI::WorkerZoneScreen::kScreenId);
    // With the header hidden the screen is still moving in or out. Waiting ends the turn before
    // the zone id is read or anything is tapped.
    if (screen == nullptr || !screen->headerShown())
        return Action{"wait for the zone", nullptr};
    const std::int32_t zoneId = screen->zoneId();
    // The first look at another zone restarts the count and draws how long the bot stays: 12
    // actions plus a random part of up to 12.
    if (zoneId != zoneHere_) {
        zoneHere_ = zoneId;
        actionsHere_ = 0;
        patience_ = kMinActionsInZone + random_.Range(0, kMinActionsInZone);
    }
    // Wraps every action returned for work in the zone, so that work uses up patience_ just as the
    // idle looks further down do.
    const auto done = [this](Action a) {
        ++actionsHere_;
        return std::optional<Action>(std::move(a));
    };

    // A popup that was never closed has no entry and so does not hold the bot back.
    const auto closedLately = [&](const char* popupId) {
        const auto it = closedAt_.find(popupId);
        return it != closedAt_.end() && world.time().time - it->second < kReopenSeconds;
    };
    const auto* zones = Service<WZ::Managers::WorkerZoneManager>();
    const auto* storages = Service<WZ::Managers::StorageManager>();
    if (const auto* data = zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr) {
        // If a storage has no object in the scene or cannot be reached, the loop goes on to the
        // next one instead of ending the turn.
        for (const auto& s : data->storages.items)
            if (storages != nullptr && storages->CanCollectStorage(s.storageId))
                if (const auto* building = BuildingObject(world, s.storageId))
                    if (auto tap = TapOnMap("collect a full storage", *building, world, &pans_))
                        return done(*tap);
    }
    // A field resource is picked up where the player sees it; the map is not searched for them.
    for (auto* resource : world.FindObjectsOfType<WZ::Components::ResourceComponent>()) {
        if (!Shown(resource))
            continue;
        // Called without a pan counter, TapOnMap answers with a drag for a resource that is out of
        // view. The check of "cmd" drops that drag, so resources are taken only where they can be
        // tapped at once.
        if (auto tap = TapOnMap("pick up a field resource", resource->gameObject(), world);
            tap && tap->command.value("cmd", "") == "tap")
            return done(*tap);
    }
    if (auto* queen = screen->headerPanelQueen.Get();
        queen != nullptr && Shown(queen->levelUpButton.Get()) && !closedLately("levelup_queen"))
        return done(Tap("open the queen's level-up", queen->levelUpButton.Get()->gameObject()));
    // Both are needed: the button says the panel offers a boost, the manager says this zone can
    // use it.
    if (auto* footer = screen->footerPanel.Get(); footer != nullptr && Usable(footer->boostButton.Get())) {
        const auto* boosters = Service<WZ::Managers::BoosterManager>();
        if (boosters != nullptr && boosters->CanUseBooster(zoneId))
            return done(Tap("use the booster", footer->boostButton.Get()->gameObject()));
    }
    const auto* globalMissions = Service<Game::Missions::Managers::MissionManager>();
    if (auto* missions = world.FindObjectOfType<Game::Missions::UI::MissionsButton>();
        Shown(missions) && Shown(missions->panelReady.Get()) && globalMissions != nullptr &&
        globalMissions->GetNumMissionsCollectable() > 0 && !closedLately("missions"))
        return done(Tap("open the missions", missions->gameObject()));
    // A new player does what the tutorial asks first and saves for it.
    const bool tutorial = !Engine::Console::Execute(Json{{"cmd", "tutorial"}}, world).value("complete", true);
    // While the tutorial runs nothing is bought on the bot's own account; the currency is kept for
    // what the arrow asks.
    const std::optional<Purchase> purchase = tutorial ? std::nullopt : BestPurchase(zoneId);
    if (purchase && purchase->affordable) {
        // Set before the tap, because the popup it opens is handled in a later turn and reads the
        // intent there. While the map is still being panned, each turn works the purchase out anew
        // and sets it again.
        intent_ = purchase->intent;
        if (const auto* building = BuildingObject(world, purchase->buildingId))
            if (auto tap = TapOnMap("open a building to buy", *building, world, &pans_))
                return done(*tap);
    }
    // Nothing to do here for now: after a while of looking, the other zones.
    ++actionsHere_;
    // Leaves when the patience is used up, at once when a zone can be unlocked, or after half the
    // patience when the base zone has work. With patience_ at 18 that means the 9th look for the
    // base zone and the 18th otherwise.
    if (actionsHere_ >= patience_ || ZoneToUnlock() || (BaseZoneHasWork() && actionsHere_ * 2 >= patience_)) {
        if (auto leave = Leave(world, "go to the world map")) {
            // Makes the next visit count as a new one, even to the same zone, so the count
            // restarts and the patience is drawn again.
            zoneHere_ = -1;
            return leave;
        }
    }
    return std::nullopt;
}

std::optional<Action> BotPlayer::OnWorldMap(Engine::World& world) {
    if (ActiveMode() != "worldmap")
        return std::nullopt;
    const auto* map = Service<Game::Zone::Managers::ZoneManager>();
    if (map == nullptr || map->zoneDataCollection() == nullptr)
        return std::nullopt;
    // Null if the map holds no such marker, so the callers test for that before asking whether it
    // is active.
    const auto sign = [&](std::int32_t zoneId) {
        return world.Find(std::string(kMap) + "/Zone" + std::to_string(zoneId) + "/Sign");
    };
    // A zone that can be opened comes first.
    for (const auto& z : map->zoneDataCollection()->items) {
        if (!z.unlocked && map->CanUnlockZone(z.zoneId))
            if (auto* s = sign(z.zoneId); s != nullptr && s->activeInHierarchy())
                return TapOnMap("offer zone " + std::to_string(z.zoneId), *s, world, &pans_);
    }
    // A negative value means no choice has been made. The choice is kept while the map is panned
    // over several turns; drawing it anew each time could change the target halfway.
    if (nextVisit_ < 0) {
        const std::vector<std::int32_t> zones = UnlockedWorkerZones();
        const auto* tutorial =
            Engine::Console::Execute(Json{{"cmd", "tutorial"}}, world).value("complete", true) ? nullptr
                                                                                               : &zones;
        // tutorial serves as a flag only: it is non-null while the tutorial is not complete, and
        // the address itself is never followed.
        if (tutorial != nullptr || zones.empty()) {
            nextVisit_ = 2;  // a new player's zone
        } else if (BaseZoneHasWork() && random_.Range(0, 3) != 0) {
            // Reached when the base zone has work, unless the draw was 0; that draw leaves the
            // choice to the worker zones, so they are visited even when the base zone keeps having
            // work.
            nextVisit_ = kBaseZoneId;
        } else {
            // The zone with the best purchase in reach, with a little chance in it.
            double bestScore = -1;
            for (std::int32_t id : zones) {
                const auto p = BestPurchase(id);
                // An affordable purchase counts four times: a ratio of 0.02 that can be paid
                // scores 0.08 and beats an unpaid 0.05. The random part is so small that it
                // decides only between practically equal scores. A zone with nothing to buy still
                // scores above the initial -1, so some zone is always chosen here.
                const double score = (p ? p->gain / std::max(p->price, 1.0) * (p->affordable ? 4 : 1) : 0) +
                                     random_.Range(0.0f, 1e-9f);
                if (score > bestScore) {
                    bestScore = score;
                    nextVisit_ = id;
                }
            }
        }
    }
    if (auto* s = sign(nextVisit_); s != nullptr && s->activeInHierarchy()) {
        // The same pan counter is used for the zone visited as for the buildings inside zones;
        // TapOnMap resets it whenever it taps or gives up.
        auto tap = TapOnMap("visit zone " + std::to_string(nextVisit_), *s, world, &pans_);
        // Once tapped, or out of reach, the next look chooses again.
        if (!tap || tap->command.value("cmd", "") == "tap")
            nextVisit_ = -1;
        return tap;
    }
    // The chosen zone has no active sign on the map, so the choice is dropped and the next turn
    // makes a new one.
    nextVisit_ = -1;
    return std::nullopt;
}

// Each look in the base zone raises actionsHere_, pans included, and the steps below drop out as
// it grows: sending the bee after 2, the scout tower after 4, the buildings after 6. What is left
// then is the way back to the world map.
std::optional<Action> BotPlayer::InBaseZone(Engine::World& world) {
    if (ActiveMode() != "basezone")
        return std::nullopt;
    auto* screen =
        ShownScreen<Game::BaseZone::UI::BaseZoneScreen>(Game::BaseZone::UI::BaseZoneScreen::kScreenId);
    // Also while its header moves out after the world map was asked for: a second tap would restart that.
    if (screen == nullptr || !screen->headerShown())
        return Action{"wait for the base zone", nullptr};
    // zoneHere_ and actionsHere_ are shared with InWorkerZone, so the count has to start again
    // when the bot arrives from there.
    if (zoneHere_ != kBaseZoneId) {
        zoneHere_ = kBaseZoneId;
        actionsHere_ = 0;
    }
    ++actionsHere_;
    const auto* buildings = Service<Game::BaseZone::Managers::BaseBuildingManager>();
    const auto* research = Service<Game::Research::Managers::ResearchManager>();
    const auto* exploration = Service<Game::Exploration::Managers::ExplorationManager>();
    // Research and the scout tower are reached through their buildings on the map.
    if (research != nullptr && research->researchDataCollection() != nullptr) {
        // The first research that can be unlocked sends the bot to the hall; which one is bought
        // is decided in the popup by its own handler.
        for (const auto& r : research->researchDataCollection()->items)
            if (research->CanUnlockResearch(r.researchId))
                if (auto* b = world.FindObjectOfType<Game::BaseZone::Components::ResearchBuildingComponent>())
                    return TapOnMap("open the research hall", b->gameObject(), world, &pans_);
    }
    if (exploration != nullptr && buildings != nullptr) {
        const auto* bee = exploration->GetCurrentExplorationBee();
        const bool collect = bee != nullptr && exploration->CanCollectExplorationBee(bee->explorationBeeId);
        // A returned bee rules out sending, as it has to be collected first. Sending is tried only
        // on the first two looks of a visit, collecting up to the fourth.
        const bool send = !exploration->IsExplorationRunning() && !collect && actionsHere_ <= 2;
        if (collect || send)
            if (auto* b = world.FindObjectOfType<Game::BaseZone::Components::ScoutTowerBuildingComponent>();
                b != nullptr && actionsHere_ <= 4)
                return TapOnMap("open the scout tower", b->gameObject(), world, &pans_);
    }
    const auto closed = closedAt_.find("buildings");
    const bool closedLately =
        closed != closedAt_.end() && world.time().time - closed->second < kReopenSeconds;
    // closedLately matters here: after the popup was closed with nothing to tap, the bot goes on
    // to the world map instead of opening it again.
    if (BaseZoneHasWork() && actionsHere_ <= 6 && !closedLately && Shown(screen->buildButton.Get()))
        return Tap("open the buildings", screen->buildButton.Get()->gameObject());
    if (Shown(screen->worldMapButton.Get())) {
        // Ends the visit in the bot's books, so the limits on actionsHere_ start afresh when it
        // comes back.
        zoneHere_ = -1;
        return Tap("go to the world map", screen->worldMapButton.Get()->gameObject());
    }
    return std::nullopt;
}

// Asks the managers whether a turn would be worthwhile, without touching the screen or the bot's
// state. It covers all unlocked worker zones, not only the one on the screen, whereas field
// resources are found only if they are in the current scene.
bool BotPlayer::SomethingToDo(Engine::World& world) const {
    if (ActiveMode().empty())
        return false;
    const auto* zones = Service<WZ::Managers::WorkerZoneManager>();
    const auto* storages = Service<WZ::Managers::StorageManager>();
    const auto* queens = Service<WZ::Managers::QueenManager>();
    const auto* boosters = Service<WZ::Managers::BoosterManager>();
    const auto* missions = Service<Game::Missions::Managers::MissionManager>();
    if (missions != nullptr && missions->GetNumMissionsCollectable() > 0)
        return true;
    for (auto* resource : world.FindObjectsOfType<WZ::Components::ResourceComponent>())
        if (Shown(resource))
            return true;
    for (std::int32_t id : UnlockedWorkerZones()) {
        // A purchase that the bot is still saving for does not count as something to do.
        if (const auto p = BestPurchase(id); p && p->affordable)
            return true;
        if (queens != nullptr && queens->CanLevelUpQueen(id))
            return true;
        if (boosters != nullptr && boosters->CanUseBooster(id))
            return true;
        if (const auto* data = zones != nullptr ? zones->FindWorkZoneDataById(id) : nullptr) {
            for (const auto& s : data->storages.items)
                if (storages != nullptr && storages->CanCollectStorage(s.storageId))
                    return true;
        }
    }
    return ZoneToUnlock() || BaseZoneHasWork();
}
