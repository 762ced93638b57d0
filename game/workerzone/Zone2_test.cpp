// Zone 2 as the game ships it: the main scene built from the content folder, the zone shown through its game
// mode, bees bought through the worker manager and left to fly; and the worker-zone console commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Scenes.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/advertisement/RewardedVideoManager.h"
#include "framework/advertisement/testing/StepUntil.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/gamestate/GameStateManager.h"
#include "game/particles/CurrencyAmountParticleSystem.h"
#include "game/particles/ParticleNumber.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/components/WorkerZoneGameMode.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/MonumentManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::WorkerZone {
namespace {

using Components::WorkerComponent;
using Components::WorkerState;
using Components::WorkerZoneComponent;
using Framework::Services::ServiceContainer;

constexpr float kFrame = 0.05f;
constexpr std::int32_t kHoney = 1;
// Contact distances of a bee's trigger (radius 0.5) with a generator (1.5) and the hive (2) of zone 2.
constexpr float kGeneratorContact = 2.0f;
constexpr float kBaseContact = 2.5f;

// The floating amounts' pool grows to the most amounts shown at once and keeps them, so its particles are
// not counted.
std::size_t CountObjects(const Engine::GameObject& object) {
    std::size_t n = 1;
    if (object.GetComponent<Particles::CurrencyAmountParticleSystem>() != nullptr ||
        object.name() == "Clouds" || object.name() == "PanelZoneMissions")
        return n;
    for (const auto& child : object.children()) n += CountObjects(*child);
    return n;
}

std::size_t CountObjects(const Engine::World& world) {
    std::size_t n = 0;
    for (const auto& root : world.roots()) n += CountObjects(*root);
    return n;
}

// The game's main scene over the content folder of the source tree, with a memory store: the services the
// game makes, the game modes, the zone camera and the pointer path of the app.
class MainScene : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    MainScene() : ShippedMainScene(kFrame) {
        modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
        zones = ServiceContainer::Get<Managers::WorkerZoneManager>();
        workers = ServiceContainer::Get<Managers::WorkerManager>();
        generators = ServiceContainer::Get<Managers::GeneratorManager>();
        storages = ServiceContainer::Get<Managers::StorageManager>();
        bases = ServiceContainer::Get<Managers::BaseManager>();
        queens = ServiceContainer::Get<Managers::QueenManager>();
        fieldResources = ServiceContainer::Get<Managers::ResourceManager>();
        // These tests count every amount of honey and every subscriber of the zone's services: the zone
        // missions, which pay rewards and move their handlers between those lists, are stopped here (their
        // handlers go) and tested on their own.
        if (auto* missions = ServiceContainer::Get<Missions::Managers::ZoneMissionManager>())
            missions->zoneMissionHandlers.clear();
    }
    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_NE(modes, nullptr);
        ASSERT_NE(currencies, nullptr);
        ASSERT_NE(zones, nullptr);
        ASSERT_NE(workers, nullptr);
        ASSERT_NE(generators, nullptr);
        ASSERT_NE(storages, nullptr);
        ASSERT_NE(bases, nullptr);
        ASSERT_NE(queens, nullptr);
        ASSERT_NE(fieldResources, nullptr);
    }

    void ShowZone(std::int32_t zoneId) {
        const Zone::DataObjects::ShowZoneGameModeArgs args(zoneId);
        modes->SwitchTo("workerzone", &args);
    }
    void Leave() { modes->SwitchTo("worldmap"); }
    // The worker-zone screen is made on the first visit and kept, with its subscriptions and its mission
    // item: one visit first, until the header is in, so that what a visit leaves behind is measured without
    // it.
    void MakeTheScreen() {
        ShowZone(2);
        world->StepSeconds(2, kFrame);
        Leave();
        world->Step(kFrame);
    }

    WorkerZoneComponent* Shown() const {
        const auto* mode = world->FindObjectOfType<Components::WorkerZoneGameMode>();
        return mode != nullptr ? mode->GetWorkerZoneComponent() : nullptr;
    }
    DataObjects::WorkerZoneData& Zone2() const { return *zones->FindWorkZoneDataById(2); }
    double Honey() const { return currencies->GetAmount(kHoney); }

    // Every subscriber list of the services that a shown zone's components join.
    std::vector<std::size_t> SubscriberCounts() const {
        return {workers->onBuildWorker.Count(),
                workers->onSpawnWorker.Count(),
                workers->onUnloadWorker.Count(),
                generators->onUnlockGenerator.Count(),
                generators->onUpgradeGenerator.Count(),
                storages->onUnlockStorage.Count(),
                storages->onUpgradeStorage.Count(),
                storages->onStorageChange.Count(),
                storages->onStorageCharge.Count(),
                storages->onStorageCollect.Count(),
                bases->onUpgradeBase.Count(),
                queens->onQueenChange.Count(),
                queens->onQueenLevelUp.Count(),
                fieldResources->onSpawnResource.Count(),
                fieldResources->onCollectResource.Count(),
                zones->onMoodChange.Count(),
                currencies->onCredit.Count()};
    }

    Framework::GameModes::GameModeManager* modes = nullptr;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Managers::WorkerZoneManager* zones = nullptr;
    Managers::WorkerManager* workers = nullptr;
    Managers::GeneratorManager* generators = nullptr;
    Managers::StorageManager* storages = nullptr;
    Managers::BaseManager* bases = nullptr;
    Managers::QueenManager* queens = nullptr;
    Managers::ResourceManager* fieldResources = nullptr;
};

TEST_F(MainScene, Zone2IsAuthoredForPlay) {
    ShowZone(2);
    world->Step(kFrame);
    WorkerZoneComponent* zone = Shown();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->zoneId(), 2);
    EXPECT_GT(zone->GetBounds().width, 0);
    EXPECT_GT(zone->GetBounds().height, 0);
    ASSERT_EQ(zone->FindBases().size(), 1u);
    EXPECT_GE(zone->FindStorages().size(), 3u);
    EXPECT_GE(zone->FindSpawnPoints().size(), 1u);
    const auto placed = zone->FindGenerators();
    ASSERT_GE(placed.size(), 6u);
    std::vector<std::int32_t> types;
    for (const auto* g : placed) types.push_back(g->generatorType);
    std::sort(types.begin(), types.end());
    EXPECT_GE(std::unique(types.begin(), types.end()) - types.begin(), 2);
    // Every building answers taps on its own object, and none of its references dangle.
    for (const auto* g : placed) {
        EXPECT_NE(g->interactable.Get(), nullptr) << g->generatorId;
        // A bee appears 5 from the hive: it must not start inside a generator it may be sent to.
        EXPECT_GT(Engine::Vec2::Distance(g->position(), zone->GetBasePosition()), 5 + kGeneratorContact)
            << g->generatorId;
    }
    for (const auto* s : zone->FindStorages()) {
        EXPECT_NE(s->interactable.Get(), nullptr) << s->storageId;
        EXPECT_NE(s->spriteArrayRenderer.Get(), nullptr) << s->storageId;
    }
    EXPECT_NE(zone->FindBase()->interactable.Get(), nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "")) << "the zone's content has errors";
}

TEST_F(MainScene, ABeeFliesRealTripsAndEveryDeliveryIsCreditedAndPoured) {
    ShowZone(2);
    world->Step(kFrame);
    // Two storages and a second generator bought with granted honey: deliveries pour into both storages
    // and a trip may visit two generators.
    currencies->Credit(kHoney, 400 + 1600 + 129.6);
    storages->UnlockStorage(2201);
    storages->UnlockStorage(2202);
    generators->UnlockGenerator(2102);
    ASSERT_TRUE(storages->IsStorageUnlocked(2201));
    ASSERT_TRUE(storages->IsStorageUnlocked(2202));
    ASSERT_TRUE(generators->IsGeneratorUnlocked(2102));
    ASSERT_NEAR(Honey(), 100, 1e-9);

    ASSERT_TRUE(workers->CanBuildWorker(2));
    workers->BuildWorker(2);  // the first bee is free
    EXPECT_NEAR(Honey(), 100, 1e-9);
    WorkerZoneComponent* zone = Shown();
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->FindWorkers().size(), 1u);
    WorkerComponent* bee = zone->FindWorkers()[0];
    const Engine::Vec2 hive = zone->GetBasePosition();
    EXPECT_NEAR(Engine::Vec2::Distance(bee->position(), hive), 5, 1e-3);

    const auto storedTotal = [&] {
        return storages->GetStorageData(2201)->amount + storages->GetStorageData(2202)->amount;
    };
    // The balance also takes the idle income once a second, so each credit of the frame is followed.
    struct Delivery {
        double load = 0;
        double lastCredit = 0;
        double honeyExpected = 0;
        double honeyAtEvent = 0;
        double storedBefore = 0;
    };
    std::vector<Delivery> deliveries;
    double honeyBeforeFrame = Honey();
    double creditedThisFrame = 0;
    double lastCredit = 0;
    double loadBeforeFrame = 0;
    double storedBeforeFrame = storedTotal();
    Engine::Subscription listening;  // ends before the locals its handlers write to
    currencies->onCredit.Add(
        [&](const Currency::Events::CurrencyCreditEvent& e) {
            if (e.currencyId == kHoney) {
                creditedThisFrame += e.amount;
                lastCredit = e.amount;
            }
        },
        &listening);
    workers->onUnloadWorker.Add(
        [&](const Events::UnloadWorkerEvent& e) {
            EXPECT_EQ(e.baseId, 2001);
            EXPECT_EQ(e.currencyAmount.currencyId, kHoney);
            EXPECT_DOUBLE_EQ(e.currencyAmount.amount, loadBeforeFrame);
            deliveries.push_back({e.currencyAmount.amount, lastCredit, honeyBeforeFrame + creditedThisFrame,
                                  Honey(), storedBeforeFrame});
        },
        &listening);

    int loadings = 0;
    int emptyings = 0;
    std::vector<double> storedAfterDelivery;
    WorkerState previous = bee->state();
    for (int frame = 0; frame < static_cast<int>(60 / kFrame); ++frame) {
        honeyBeforeFrame = Honey();
        creditedThisFrame = 0;
        loadBeforeFrame = bee->load();
        storedBeforeFrame = storedTotal();
        const std::size_t deliveredBefore = deliveries.size();
        world->Step(kFrame);
        const WorkerState state = bee->state();
        // Loading and emptying begin only at a touch of the trigger, so the bee stands at the edge of a
        // generator or of the hive in that frame.
        if (state == WorkerState::Loading && previous != WorkerState::Loading) {
            ++loadings;
            const auto* generator = bee->targetGenerator();
            ASSERT_NE(generator, nullptr);
            EXPECT_LE(Engine::Vec2::Distance(bee->position(), generator->position()),
                      kGeneratorContact + 1e-3f);
        }
        if (state == WorkerState::Emptying && previous != WorkerState::Emptying) {
            ++emptyings;
            EXPECT_LE(Engine::Vec2::Distance(bee->position(), hive), kBaseContact + 1e-3f);
            EXPECT_EQ(previous, WorkerState::Returning);
        }
        if (deliveries.size() > deliveredBefore)
            storedAfterDelivery.push_back(storedTotal());
        previous = state;
    }

    // About a trip every four seconds: generator, generator, hive.
    EXPECT_GE(deliveries.size(), 10u);
    EXPECT_GE(loadings, 20);
    EXPECT_GE(emptyings, static_cast<int>(deliveries.size()));
    ASSERT_EQ(storedAfterDelivery.size(), deliveries.size());
    for (std::size_t i = 0; i < deliveries.size(); ++i) {
        const Delivery& d = deliveries[i];
        EXPECT_GT(d.load, 0) << i;
        // Credited at once, before anyone hears of the delivery, and exactly the load.
        EXPECT_DOUBLE_EQ(d.lastCredit, d.load) << i;
        EXPECT_NEAR(d.honeyAtEvent, d.honeyExpected, 1e-9) << i;
        // Poured with the storages' bonus (at least 10 %) while they have room.
        EXPECT_GE(storedAfterDelivery[i], d.storedBefore + d.load * 1.1 - 1e-9) << i;
    }
    EXPECT_GT(storages->GetStorageData(2201)->amount, 0);
    EXPECT_EQ(storages->GetStorageData(2203)->amount, 0);  // locked storages get nothing
}

TEST_F(MainScene, AGeneratorOfALeftZoneHearsNoMoreOfItsManager) {
    // No generator removes its subscriptions by hand: leaving the zone ends them at once, although its
    // objects wait for the end of the frame to go.
    MakeTheScreen();
    const std::size_t listenersAway = generators->onUnlockGenerator.Count();
    ShowZone(2);
    world->Step(kFrame);
    ASSERT_NE(Shown(), nullptr);
    std::map<std::int32_t, Engine::Ref<Components::GeneratorComponent>> shown;
    for (auto* generator : Shown()->FindGenerators()) shown[generator->generatorId] = generator;
    const auto showsLocked = [&](std::int32_t generatorId) {
        const Engine::GameObject* fireflies = shown.at(generatorId)->fireflies.Get();
        return fireflies != nullptr && fireflies->activeSelf();
    };
    ASSERT_TRUE(showsLocked(2102));
    ASSERT_TRUE(showsLocked(2103));
    currencies->Credit(kHoney, 1e6);
    generators->UnlockGenerator(2102);
    EXPECT_FALSE(showsLocked(2102));  // a shown generator follows its record

    Leave();
    ASSERT_TRUE(shown.at(2103));
    generators->UnlockGenerator(2103);
    EXPECT_TRUE(generators->GetGeneratorDataById(2103)->level > 0);
    EXPECT_TRUE(showsLocked(2103));
    world->Step(kFrame);
    EXPECT_FALSE(shown.at(2103));
    generators->UnlockGenerator(2104);  // nobody of the zone is left to call (the sanitizer build checks)
    EXPECT_EQ(generators->onUnlockGenerator.Count(), listenersAway);
}

TEST_F(MainScene, LeavingAndComingBackLeavesNoSubscribersNorObjectsBehind) {
    MakeTheScreen();
    // The ad network makes its placements' objects once it is ready, in real time (on a loaded machine only
    // after the zone is first shown): before the first count.
    auto* ads = ServiceContainer::Get<Framework::Advertisement::RewardedVideoManager>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(Framework::Advertisement::Testing::StepUntil(
        *world, kFrame,
        [&] { return ads->stage() == Framework::Advertisement::RewardedVideoManager::kPlacementsSetUp; },
        std::chrono::seconds(30)));
    const std::size_t objectsWithoutZone = CountObjects(*world);
    const auto countsWithoutZone = SubscriberCounts();

    ShowZone(2);
    world->Step(kFrame);
    currencies->Credit(kHoney, 60 + 150);
    workers->BuildWorker(2);
    workers->BuildWorker(2);
    workers->BuildWorker(2);
    ASSERT_EQ(workers->GetNumWorkers(2), 3);
    world->StepSeconds(20, kFrame);
    const std::size_t objectsWithZone = CountObjects(*world);
    const auto countsWithZone = SubscriberCounts();
    EXPECT_GT(objectsWithZone, objectsWithoutZone);

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Left in mid-flight, some bees loaded. The zone's objects are destroyed at the end of the next
        // frame.
        world->StepSeconds(1.3f, kFrame);
        Leave();
        EXPECT_EQ(Shown(), nullptr);
        world->Step(kFrame);
        EXPECT_EQ(CountObjects(*world), objectsWithoutZone);
        EXPECT_EQ(SubscriberCounts(), countsWithoutZone);
        std::map<std::int32_t, double> loads;
        for (const auto& w : Zone2().workers) loads[w.workerId] = w.load;
        std::map<std::int32_t, double> amounts;
        for (const auto& g : Zone2().generators) amounts[g.generatorId] = g.amount;

        // Away, nothing of the zone moves.
        world->StepSeconds(2, kFrame);
        for (const auto& g : Zone2().generators) EXPECT_EQ(g.amount, amounts[g.generatorId]) << g.generatorId;
        for (const auto& w : Zone2().workers) EXPECT_EQ(w.load, loads[w.workerId]) << w.workerId;

        ShowZone(2);
        // Nothing of the zone was reset by showing it.
        for (const auto& g : Zone2().generators) EXPECT_EQ(g.amount, amounts[g.generatorId]) << g.generatorId;
        world->Step(kFrame);
        WorkerZoneComponent* zone = Shown();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(CountObjects(*world), objectsWithZone);
        EXPECT_EQ(SubscriberCounts(), countsWithZone);
        // The first production tick of the showing adds one production to what was left.
        for (const auto* g : zone->FindGenerators()) {
            const double expected =
                g->isUnlocked()
                    ? std::min(amounts[g->generatorId] + generators->GetGeneratorProduction(g->generatorId),
                               generators->GetGeneratorCapacity(g->generatorId))
                    : 0.0;
            EXPECT_DOUBLE_EQ(g->amount(), expected) << g->generatorId;
        }
        const auto bees = zone->FindWorkers();
        ASSERT_EQ(bees.size(), 3u);
        for (const WorkerComponent* bee : bees) {
            EXPECT_TRUE(bee->isIdle()) << bee->workerId;
            EXPECT_NEAR(Engine::Vec2::Distance(bee->position(), zone->GetBasePosition()), 5, 1e-3)
                << bee->workerId;
            EXPECT_EQ(bee->load(), loads[bee->workerId]) << bee->workerId;
        }
    }
    // Still working after all that.
    double honey = Honey();
    world->StepSeconds(20, kFrame);
    EXPECT_GT(Honey(), honey);
}

// The pace of a new game, played greedily: the free bee at once, then whatever is affordable first among the
// storages, the generators and more bees, looked at every second.
TEST_F(MainScene, ANewPlayerUnlocksWithinAMinuteAndBuysAStorageWithinMinutes) {
    ShowZone(2);
    world->Step(kFrame);
    ASSERT_NEAR(Honey(), 100, 1e-9);
    workers->BuildWorker(2);
    ASSERT_EQ(workers->GetNumWorkers(2), 1);
    float firstGenerator = -1;
    float firstStorage = -1;
    const float start = world->time().time;
    for (int second = 0; second < 600 && firstStorage < 0; ++second) {
        world->StepSeconds(1, kFrame);
        const float now = world->time().time - start;
        for (const auto& s : Zone2().storages) {
            if (storages->CanUnlockStorage(s.storageId)) {
                storages->UnlockStorage(s.storageId);
                firstStorage = now;
                break;
            }
        }
        for (const auto& g : Zone2().generators) {
            if (generators->CanUnlockGenerator(g.generatorId)) {
                generators->UnlockGenerator(g.generatorId);
                if (firstGenerator < 0)
                    firstGenerator = now;
                break;
            }
        }
        if (workers->CanBuildWorker(2) && workers->GetWorkerBuildCosts(2).amount <= 60)
            workers->BuildWorker(2);
    }
    RecordProperty("firstGeneratorSeconds", std::to_string(firstGenerator));
    RecordProperty("firstStorageSeconds", std::to_string(firstStorage));
    EXPECT_GT(firstGenerator, 0);
    EXPECT_LT(firstGenerator, 90);
    EXPECT_GT(firstStorage, 0);
    EXPECT_LT(firstStorage, 600);
}

// Every purchase of zone 2 in every situation, through one rule: the price is debited first, and only then
// is the step bought and announced, and the queen paid (a worker pays her before it is announced). A step
// that is not offered, not affordable, or whose debit is refused buys nothing and announces nothing.
TEST_F(MainScene, EveryPurchaseOfTheZoneFollowsOneRule) {
    auto* monuments = ServiceContainer::Get<Managers::MonumentManager>();
    ASSERT_NE(monuments, nullptr);
    ShowZone(2);
    world->Step(kFrame);
    std::vector<std::string> events;
    const auto note = [&](std::string what) {
        return [&events, what](const auto&) { events.push_back(what); };
    };
    Engine::Subscription listening;
    currencies->onDebit.Add(note("debit"), &listening);
    generators->onUnlockGenerator.Add(note("unlock generator"), &listening);
    generators->onUpgradeGenerator.Add(note("upgrade generator"), &listening);
    storages->onUnlockStorage.Add(note("unlock storage"), &listening);
    storages->onUpgradeStorage.Add(note("upgrade storage"), &listening);
    bases->onUpgradeBase.Add(note("upgrade base"), &listening);
    monuments->onUpgradeMonument.Add(note("upgrade monument"), &listening);
    workers->onBuildWorker.Add(note("build worker"), &listening);
    workers->onSpawnWorker.Add(note("spawn worker"), &listening);
    queens->onQueenChange.Add(note("queen"), &listening);
    zones->onMoodChange.Add(note("mood"), &listening);

    const auto setLevel = [&](auto* record, std::int32_t level) {
        ASSERT_NE(record, nullptr);
        record->level = level;
    };
    const auto setWorkers = [&](int count) {
        Zone2().workers = {};
        for (int id = 1; id <= count; ++id) Zone2().workers.Add({id, 0, 2, 0});
    };
    struct Kind {
        std::string name;
        // Puts the record where the step is offered, or where it is not (at the top level, already
        // unlocked, the zone full of workers).
        std::function<void(bool offered)> prepare;
        std::function<Currency::DataObjects::CurrencyAmount()> price;
        std::function<double()> experience;
        std::function<bool()> can;
        std::function<void()> buy;
        std::function<int()> level;  // the record's level, or the zone's number of workers
        std::vector<std::string> bought;
    };
    const std::vector<Kind> kinds = {
        {"generator unlock",
         [&](bool offered) { setLevel(generators->GetGeneratorDataById(2102), offered ? 0 : 1); },
         [&] { return generators->GetGeneratorCosts(2102); },
         [&] { return generators->GetGeneratorExperience(2102); },
         [&] { return generators->CanUnlockGenerator(2102); },
         [&] { generators->UnlockGenerator(2102); },
         [&] { return generators->GetGeneratorDataById(2102)->level; },
         {"debit", "unlock generator", "queen"}},
        {"generator upgrade",
         [&](bool offered) { setLevel(generators->GetGeneratorDataById(2101), offered ? 1 : 5); },
         [&] { return generators->GetGeneratorCosts(2101); },
         [&] { return generators->GetGeneratorExperience(2101); },
         [&] { return generators->CanUpgradeGenerator(2101); },
         [&] { generators->UpgradeGenerator(2101); },
         [&] { return generators->GetGeneratorDataById(2101)->level; },
         {"debit", "upgrade generator", "queen"}},
        {"storage unlock",
         [&](bool offered) { setLevel(storages->GetStorageData(2201), offered ? 0 : 1); },
         [&] { return storages->GetStorageUnlockCosts(2201); },
         [&] { return storages->GetStorageExperience(2201); },
         [&] { return storages->CanUnlockStorage(2201); },
         [&] { storages->UnlockStorage(2201); },
         [&] { return storages->GetStorageData(2201)->level; },
         {"debit", "unlock storage", "queen"}},
        {"storage upgrade",
         [&](bool offered) { setLevel(storages->GetStorageData(2201), offered ? 1 : 4); },
         [&] { return storages->GetStorageUpgradeCosts(2201); },
         [&] { return storages->GetStorageExperience(2201); },
         [&] { return storages->CanUpgradeStorage(2201); },
         [&] { storages->UpgradeStorage(2201); },
         [&] { return storages->GetStorageData(2201)->level; },
         {"debit", "upgrade storage", "queen"}},
        {"base upgrade",
         [&](bool offered) { setLevel(bases->GetBaseData(2001), offered ? 1 : 5); },
         [&] { return bases->GetBaseUpgradeCosts(2001); },
         [&] { return bases->GetBaseExperience(2001); },
         [&] { return bases->CanUpgradeBase(2001); },
         [&] { bases->UpgradeBase(2001); },
         [&] { return bases->GetBaseData(2001)->level; },
         {"debit", "upgrade base", "queen"}},
        {"monument",
         [&](bool offered) { setLevel(monuments->GetMonumentData(2301), offered ? 0 : 3); },
         [&] { return monuments->GetMonumentUpgradeCosts(2301); },
         [&] { return monuments->GetMonumentExperience(2301); },
         [&] { return monuments->CanUpgradeMonument(2301); },
         [&] { monuments->UpgradeMonument(2301); },
         [&] { return monuments->GetMonumentData(2301)->level; },
         {"debit", "upgrade monument", "queen", "mood"}},
        {"worker",
         [&](bool offered) { setWorkers(offered ? 1 : 6); },
         [&] { return workers->GetWorkerBuildCosts(2); },
         [&] { return workers->GetWorkerExperience(2); },
         [&] { return workers->CanBuildWorker(2); },
         [&] { workers->BuildWorker(2); },
         [&] { return workers->GetNumWorkers(2); },
         {"debit", "queen", "build worker", "spawn worker"}},
    };
    // The game's currencies without honey: the balance is still saved, but a debit in it is refused.
    Currency::DataObjects::CurrencyDefinitions withoutHoney = *currencies->currencyDefinitions.Get();
    std::erase_if(withoutHoney.items, [](const auto& c) { return c.currencyId == kHoney; });
    Engine::Assets::SetDefinition("test/currencies_without_honey", withoutHoney);
    const std::string shippedCurrencies = currencies->currencyDefinitions.name;

    enum class Situation { Affordable, Unaffordable, RefusedDebit, NotOffered };
    for (const Kind& kind : kinds) {
        for (const Situation situation : {Situation::Affordable, Situation::Unaffordable,
                                          Situation::RefusedDebit, Situation::NotOffered}) {
            const char* const names[] = {"affordable", "unaffordable", "refused debit", "not offered"};
            SCOPED_TRACE(kind.name + ", " + names[static_cast<int>(situation)]);
            kind.prepare(situation != Situation::NotOffered);
            Zone2().queenData->experience = 0;
            const Currency::DataObjects::CurrencyAmount price = kind.price();
            const double experience = kind.experience();
            ASSERT_EQ(price.currencyId, kHoney);
            if (situation != Situation::NotOffered) {
                ASSERT_GT(price.amount, 0);
            }
            const double balance = situation == Situation::Unaffordable ? price.amount - 0.01
                                   : situation == Situation::Affordable ? price.amount
                                                                        : 1e6;
            currencies->currencyQuantityCollection()->FindById(kHoney)->amount = balance;
            currencies->currencyDefinitions.name =
                situation == Situation::RefusedDebit ? "test/currencies_without_honey" : shippedCurrencies;
            const int level = kind.level();
            events.clear();
            log.Clear();

            EXPECT_EQ(kind.can(), situation == Situation::Affordable || situation == Situation::RefusedDebit);
            kind.buy();
            currencies->currencyDefinitions.name = shippedCurrencies;
            if (situation == Situation::Affordable) {
                EXPECT_EQ(kind.level(), level + 1);
                EXPECT_EQ(Honey(), 0);
                EXPECT_EQ(events, kind.bought);
                EXPECT_DOUBLE_EQ(Zone2().queenData->experience, experience);
            } else {
                EXPECT_EQ(kind.level(), level);
                EXPECT_EQ(Honey(), balance);
                EXPECT_EQ(events, std::vector<std::string>{});
                EXPECT_EQ(Zone2().queenData->experience, 0);
            }
            EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "Invalid currencyId: 1"),
                      situation == Situation::RefusedDebit);
        }
    }
}

// Any saved document may be replaced as a whole while zone 2 is shown, as the console's state.set does (a
// load or an import does the same): the shown zone's buildings and bees find their records again by id and
// never touch the records that went away.
class ReplacedDocument : public MainScene, public ::testing::WithParamInterface<std::string> {
protected:
    Engine::Json Run(const Engine::Json& command) {
        return Engine::Console::ExecuteLine(command.dump(), *world);
    }
};

const std::vector<std::string> kDocuments = {"currencies", "resources",  "explorations", "missions",
                                             "researches", "basezones",  "workerzones",  "zones",
                                             "tutorial",   "idleincome", "tracking"};

TEST_P(ReplacedDocument, ZoneTwoPlaysOnWhileTheDocumentIsReplaced) {
    const std::string& document = GetParam();
    ShowZone(2);
    world->Step(kFrame);
    currencies->Credit(kHoney, 400 + 60 + 150);
    storages->UnlockStorage(2201);
    for (int i = 0; i < 3; ++i) workers->BuildWorker(2);
    ASSERT_EQ(workers->GetNumWorkers(2), 3);
    world->StepSeconds(3, kFrame);  // bees out, some loaded

    int deliveries = 0;
    const Engine::Subscription listening =
        workers->onUnloadWorker.Add([&](const Events::UnloadWorkerEvent&) { ++deliveries; });

    // The same document read back: equal records, all of them in new places.
    const Engine::Json held = Run({{"cmd", "state"}, {"document", document}});
    ASSERT_EQ(held["ok"], true) << held.dump();
    const Engine::Json same = Run({{"cmd", "state.set"}, {"document", document}, {"value", held["value"]}});
    ASSERT_EQ(same["ok"], true) << same.dump();
    const double stored = storages->GetStorageData(2201)->amount;
    world->StepSeconds(6, kFrame);
    EXPECT_GT(deliveries, 0);
    // The deliveries go on pouring into the storage's record of the document now held.
    EXPECT_GT(storages->GetStorageData(2201)->amount, stored);

    // An empty document: whatever the zone's objects looked up there is gone.
    const Engine::Json empty =
        Run({{"cmd", "state.set"}, {"document", document}, {"value", Engine::Json::object()}});
    ASSERT_EQ(empty["ok"], true) << empty.dump();
    world->StepSeconds(6, kFrame);
    ASSERT_NE(Shown(), nullptr);
    if (document == "workerzones") {
        for (const auto* g : Shown()->FindGenerators()) {
            EXPECT_EQ(g->generatorData(), nullptr) << g->generatorId;
            EXPECT_FALSE(g->isUnlocked()) << g->generatorId;
            EXPECT_EQ(g->amount(), 0) << g->generatorId;
        }
        for (const auto* s : Shown()->FindStorages()) EXPECT_EQ(s->storageData(), nullptr) << s->storageId;
        for (const auto* bee : Shown()->FindWorkers()) {
            EXPECT_EQ(bee->load(), 0) << bee->workerId;
            EXPECT_EQ(workers->GetWorkerData(2, bee->workerId), nullptr) << bee->workerId;
        }
    }
    // Leaving and coming back shows the zone as the document now has it.
    Leave();
    world->Step(kFrame);
    ShowZone(2);
    world->StepSeconds(1, kFrame);
    EXPECT_NE(Shown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EverySavedDocument, ReplacedDocument, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(MainScene, TheReplacementTestsCoverEverySavedDocument) {
    std::vector<std::string> held;
    world->FindObjectOfType<GameState::Managers::GameStateManager>()->ForEachDocument(
        [&](const char* key, auto&) { held.emplace_back(key); });
    EXPECT_EQ(held, kDocuments);
}

// The worker-zone commands against the shipped game.
TEST_F(MainScene, WorkerZoneCommandsAnswerAsDocumented) {
    const auto run = [&](const std::string& line) { return Engine::Console::ExecuteLine(line, *world); };
    auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    ASSERT_NE(popups, nullptr);
    ShowZone(2);
    world->Step(kFrame);
    const Engine::Json zone = run(R"({"cmd":"zone","zoneId":2})");
    ASSERT_TRUE(zone["ok"].get<bool>()) << zone.dump();
    EXPECT_EQ(zone["shown"], true);
    ASSERT_EQ(zone["generators"].size(), Zone2().generators.Count());
    EXPECT_EQ(zone["generators"][0],
              Engine::Json::parse(R"({"generatorId":2101,"generatorType":211,"level":1,"amount":20.0})"));
    EXPECT_EQ(zone["generators"][1],
              Engine::Json::parse(R"({"generatorId":2102,"generatorType":211,"level":0,"amount":0.0})"));
    EXPECT_EQ(zone["storages"][0],
              Engine::Json::parse(R"({"storageId":2201,"storageType":221,"level":0,"amount":0.0})"));
    EXPECT_EQ(zone["bases"], Engine::Json::parse(R"([{"baseId":2001,"baseType":231,"level":1}])"));
    EXPECT_EQ(zone["workers"], Engine::Json::array());
    EXPECT_EQ(zone["queen"], Engine::Json::parse(R"({"level":0,"experience":0.0})"));

    workers->BuildWorker(2);
    world->Step(kFrame);
    currencies->Credit(kHoney, 400);
    storages->UnlockStorage(2201);
    storages->ChargeStorages(2, {kHoney, 1000});  // full
    ASSERT_TRUE(storages->CanCollectStorage(2201));

    struct Case {
        std::string command;
        std::string answer;  // members compared; "x" and "y" of a tap only checked to be on screen
    };
    const std::vector<Case> cases = {
        {R"({"cmd":"zone"})", ""},  // the shown zone, checked below
        {R"({"cmd":"tapbuilding","id":2101})",
         R"({"ok":true,"id":2101,"kind":"generator","path":"/WorkerZone2/Generators/Generator1",)"
         R"("hit":"/WorkerZone2/Generators/Generator1"})"},
        {R"({"cmd":"tapbuilding","id":2106})",
         R"({"ok":true,"id":2106,"kind":"generator","path":"/WorkerZone2/Generators/Generator6",)"
         R"("hit":"/WorkerZone2/Generators/Generator6"})"},
        {R"({"cmd":"tapbuilding","id":2201})",
         R"({"ok":true,"id":2201,"kind":"storage","path":"/WorkerZone2/Storages/Storage1",)"
         R"("hit":"/WorkerZone2/Storages/Storage1"})"},
        {R"({"cmd":"tapbuilding","id":2001})",
         R"({"ok":true,"id":2001,"kind":"base","path":"/WorkerZone2/Base","hit":"/WorkerZone2/Base"})"},
        {R"({"cmd":"tapbuilding","id":2301})",
         R"({"ok":true,"id":2301,"kind":"monument","path":"/WorkerZone2/Monuments/Monument1",)"
         R"("hit":"/WorkerZone2/Monuments/Monument1"})"},
        {R"({"cmd":"tapbuilding","id":3101})", R"({"ok":false,"error":"zone 2 shows no building 3101"})"},
        {R"({"cmd":"tapbuilding"})", R"({"ok":false,"error":"tapbuilding needs the \"id\" of a building"})"},
        {R"({"cmd":"tapbuilding","id":2101,"dt":0})",
         R"({"ok":false,"error":"\"dt\" must be a frame time in seconds, above 0 and at most 60"})"},
        {R"({"cmd":"tapbuilding","id":2101,"dt":1e300})",
         R"({"ok":false,"error":"\"dt\" must be a frame time in seconds, above 0 and at most 60"})"},
        {R"({"cmd":"zone","zoneId":1})", R"({"ok":false,"error":"no worker zone 1"})"},
        {R"({"cmd":"zone","zoneId":"two"})", ""},  // a type error naming the member, checked below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Engine::Json answer = run(c.command);
        if (c.answer.empty())
            continue;
        if (answer.contains("x")) {
            const float x = answer["x"].get<float>();
            const float y = answer["y"].get<float>();
            EXPECT_TRUE(x >= 0 && x <= 1080 && y >= 0 && y <= 1920) << answer.dump();
            answer.erase("x");
            answer.erase("y");
        }
        EXPECT_EQ(answer, Engine::Json::parse(c.answer)) << answer.dump();
        // A tapped building opens its popup over the zone: closed, the next finger reaches the zone again.
        popups->HideAll();
        for (int frame = 0; frame < 40 && popups->IsAnyPopupVisible(); ++frame) world->Step(kFrame);
        ASSERT_FALSE(popups->IsAnyPopupVisible());
    }
    // What the taps did: the generator asked for its unlock and upgrade popups, the full storage was
    // collected, the hive asked for its upgrade popup.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "upgrade_generator"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "unlock_generator"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "upgrade_base"));
    EXPECT_EQ(storages->GetStorageData(2201)->amount, 0);

    const Engine::Json shown = run(R"({"cmd":"zone"})");
    EXPECT_EQ(shown["zoneId"], 2);
    ASSERT_EQ(shown["workers"].size(), 1u);
    EXPECT_EQ(shown["workers"][0]["workerId"], 1);
    EXPECT_EQ(shown["workers"][0]["workerType"], 2);
    EXPECT_TRUE(shown["workers"][0].contains("state"));
    EXPECT_TRUE(shown["workers"][0]["load"].is_number());
    const Engine::Json wrongType = run(R"({"cmd":"zone","zoneId":"two"})");
    EXPECT_EQ(wrongType["ok"], false);
    EXPECT_NE(wrongType["error"].get<std::string>().find("\"zoneId\""), std::string::npos)
        << wrongType.dump();

    // Away from the zone: its records are still there to read, nothing can be tapped.
    Leave();
    world->Step(kFrame);
    const Engine::Json away = run(R"({"cmd":"zone","zoneId":2})");
    EXPECT_EQ(away["shown"], false);
    EXPECT_FALSE(away["workers"][0].contains("state"));
    EXPECT_EQ(run(R"({"cmd":"tapbuilding","id":2101})"),
              Engine::Json::parse(R"({"ok":false,"error":"no worker zone is shown"})"));
    EXPECT_EQ(run(R"({"cmd":"zone"})"),
              Engine::Json::parse(
                  R"({"ok":false,"error":"zone needs a \"zoneId\" when no worker zone is shown"})"));
}

// Each delivery floats its amount over the bee that made it, from the pool the shipped zone carries; the
// J key floats 100 honey over the hive.
TEST_F(MainScene, ADeliveryFloatsItsAmountOverTheBeeAndJFloatsAHundredHoneyOverTheHive) {
    ShowZone(2);
    world->Step(kFrame);
    WorkerZoneComponent* zone = Shown();
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(zone->particleSystem.Get(), nullptr);
    workers->BuildWorker(2);
    ASSERT_EQ(zone->FindWorkers().size(), 1u);
    const WorkerComponent* bee = zone->FindWorkers()[0];

    const auto floating = [&] {
        std::vector<const Particles::CurrencyAmountParticle*> shown;
        for (const auto* p : world->FindObjectsOfType<Particles::CurrencyAmountParticle>())
            if (p->isFading())
                shown.push_back(p);
        return shown;
    };
    struct Seen {
        double amount = 0;
        Engine::Vec2 bee;
        std::vector<const Particles::CurrencyAmountParticle*> floating;
    };
    std::vector<Seen> seen;
    Engine::Subscription listening;  // subscribed after the zone, so the zone has answered already
    workers->onUnloadWorker.Add(
        [&](const Events::UnloadWorkerEvent& e) {
            seen.push_back({e.currencyAmount.amount, bee->position(), floating()});
        },
        &listening);
    for (int frame = 0; frame < static_cast<int>(60 / kFrame) && seen.empty(); ++frame) {
        EXPECT_TRUE(floating().empty());
        world->Step(kFrame);
    }
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].floating.size(), 1u);
    const Particles::CurrencyAmountParticle& amount = *seen[0].floating[0];
    EXPECT_GT(seen[0].amount, 0);
    EXPECT_EQ(amount.textAmount.Get()->text, Common::Classes::Numbers::ToNiceNumber(seen[0].amount));
    EXPECT_EQ(amount.position(), seen[0].bee);
    EXPECT_EQ(amount.spriteRenderer.Get()->sprite.name, "icon_honey_0");
    EXPECT_EQ(amount.gameObject().parent(), &zone->particleSystem.Get()->gameObject());
    // It rises while it fades, then goes back to the pool.
    world->StepSeconds(amount.fadeDuration / 2, kFrame);
    EXPECT_GT(amount.position().y, seen[0].bee.y);
    world->StepSeconds(amount.fadeDuration, kFrame);
    EXPECT_FALSE(amount.gameObject().activeSelf());

    world->System<Engine::Input>().InjectKey(Engine::Key::J, true);
    world->Step(kFrame);
    const Engine::Vec2 hive = zone->GetBasePosition();
    int overTheHive = 0;
    for (const auto* p : floating()) {
        // Shown this frame; it may have risen by one frame already.
        if (p->textAmount.Get()->text == "100 " && p->position().x == hive.x &&
            std::abs(p->position().y - hive.y) <= p->speed * kFrame + 1e-4f)
            ++overTheHive;
    }
    EXPECT_EQ(overTheHive, 1);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone
