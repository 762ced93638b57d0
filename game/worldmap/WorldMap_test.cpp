// The world map over the shipped main scene, played with a finger: the markers in their states, entering
// and leaving zones, the unlock offer, the header, the clouds and the income of the time away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/advertisement/RewardedVideoManager.h"
#include "framework/advertisement/testing/StepUntil.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "framework/ui/widgets/SubmitButton.h"
#include "game/basezone/components/BaseZoneCameraComponent.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/idleincome/ui/IdleIncomeItem.h"
#include "game/idleincome/ui/IdleIncomePopup.h"
#include "game/particles/CurrencyParticle.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/ui/widgets/Panels.h"
#include "game/workerzone/components/WorkerZoneCameraComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"
#include "game/worldmap/components/WorldMapBaseZoneComponent.h"
#include "game/worldmap/components/WorldMapCloud.h"
#include "game/worldmap/components/WorldMapCloudGenerator.h"
#include "game/worldmap/components/WorldMapComponent.h"
#include "game/worldmap/components/WorldMapGameMode.h"
#include "game/worldmap/components/WorldMapWorkerZoneComponent.h"
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"
#include "game/worldmap/ui/screens/worldmap/WorldMapScreen.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorldMap {
namespace {

using Components::WorldMapBaseZoneComponent;
using Components::WorldMapComponent;
using Components::WorldMapWorkerZoneComponent;
using Framework::Services::ServiceContainer;
using UI::Screens::WorldMap::WorldMapScreen;

constexpr float kFrame = 0.05f;
constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int32_t kHoney = 1;
constexpr std::int32_t kNectar = 2;
constexpr std::int32_t kPollen = 1;

// Every object of the scene, clouds left out: they come and go with the clock while the map is shown.
std::size_t CountObjects(const Engine::GameObject& object) {
    if (object.GetComponent<WorldMapCloud>() != nullptr)
        return 0;
    std::size_t n = 1;
    for (const auto& child : object.children()) n += CountObjects(*child);
    return n;
}

// Coins still flying in any pool.
std::size_t CountFlyingCoins(const Engine::World& world) {
    std::size_t n = 0;
    for (const auto* coin : world.FindObjectsOfType<Particles::CurrencyParticle>()) n += coin != nullptr;
    return n;
}

class WorldMapTest : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    WorldMapTest() : ShippedMainScene(kFrame) {
        Engine::UnixClock::Set(kNow);
        modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
        screens = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
        currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
        resources = ServiceContainer::Get<Resources::Managers::ResourceManager>();
        zones = ServiceContainer::Get<Zone::Managers::ZoneManager>();
        idle = ServiceContainer::Get<IdleIncome::Managers::IdleIncomeManager>();
        workers = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
    }
    ~WorldMapTest() override { Engine::UnixClock::Release(); }

    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_NE(modes, nullptr);
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(currencies, nullptr);
        ASSERT_NE(resources, nullptr);
        ASSERT_NE(zones, nullptr);
        ASSERT_NE(idle, nullptr);
        ASSERT_NE(workers, nullptr);
        world->StepSeconds(1.5f, kFrame);  // the header slides in
        ASSERT_EQ(ActiveMode(), "worldmap");
        ASSERT_NE(Map(), nullptr);
    }

    std::string ActiveMode() const {
        const auto* mode = modes->FindActiveGameMode();
        return mode != nullptr ? mode->gameModeId : "";
    }
    WorldMapComponent* Map() const { return world->FindObjectOfType<WorldMapComponent>(true); }
    WorldMapScreen* Screen() const { return screens->Find<WorldMapScreen>(WorldMapScreen::kScreenId); }
    WorldMapWorkerZoneComponent* Marker(std::int32_t zoneId) const {
        for (auto* marker : Map()->FindWorldMapWorkerZoneComponent())
            if (marker->zoneId == zoneId)
                return marker;
        return nullptr;
    }
    WorldMapBaseZoneComponent* BaseMarker() const {
        return world->FindObjectOfType<WorldMapBaseZoneComponent>(true);
    }
    // The marker's sign where a finger sees it.
    static Engine::Vec2 SignPoint(const Components::WorldMapButtonComponent& marker) {
        return marker.rectTransform->screenRect().Center();
    }
    void TapMarker(const Components::WorldMapButtonComponent& marker) {
        TapAt(SignPoint(marker));
        world->StepSeconds(1, kFrame);
    }
    // Back from a worker zone by the screen's map button, as a player goes.
    void TapBackToTheMap() {
        auto* screen = screens->Find<WorkerZone::UI::WorkerZoneScreen>("workerzone_screen");
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->buttonWorldMap.Get(), nullptr);
        world->StepSeconds(1, kFrame);  // the screen's header has come in
        ASSERT_TRUE(TapControl(*screen->buttonWorldMap.Get()));
        world->StepSeconds(1.5f, kFrame);
        ASSERT_EQ(ActiveMode(), "worldmap");
    }
    void UnlockZone3ByTaps() {
        resources->Credit(kPollen, 20);  // nothing in the game earns pollen yet
        TapMarker(*Marker(3));
        auto* popup = popups->Find<UI::Popups::UnlockZone::UnlockZonePopup>("unlock_zone");
        ASSERT_NE(popup, nullptr);
        Engine::GameObject* unlock = popup->gameObject().Find("Wrapper/ButtonUnlock");
        ASSERT_NE(unlock, nullptr);
        ASSERT_TRUE(TapControl(*unlock->GetComponent<Engine::RectTransform>()));
        world->StepSeconds(1, kFrame);
        ASSERT_TRUE(zones->IsZoneUnlocked(3));
    }
    std::vector<std::size_t> SubscriberCounts() const {
        return {zones->onUnlockZone.Count(),         currencies->onChange.Count(),
                currencies->onCredit.Count(),        resources->onChange.Count(),
                idle->onIdleIncomeAvailable.Count(), idle->onZoneIdleIncomeCollect.Count(),
                idle->onIdleIncomeCollected.Count(), workers->onSpawnWorker.Count(),
                workers->onUnloadWorker.Count(),     modes->onChange.Count(),
                popups->onShowPopup.Count()};
    }
    // The shown zone's camera where it stands.
    Engine::Vec2 ZoneCameraAt() const {
        if (auto* camera = world->FindObjectOfType<WorkerZone::Components::WorkerZoneCameraComponent>())
            return camera->transform().position().xy();
        if (auto* camera = world->FindObjectOfType<BaseZone::Components::BaseZoneCameraComponent>())
            return camera->transform().position().xy();
        return {NAN, NAN};
    }

    // Where the shown worker zone's camera opens: over the zone's base, as far as the zone lets it.
    Engine::Vec2 WorkerZoneStart() const {
        auto* camera = world->FindObjectOfType<WorkerZone::Components::WorkerZoneCameraComponent>();
        auto* zone = world->FindObjectOfType<WorkerZone::Components::WorkerZoneComponent>();
        if (camera == nullptr || zone == nullptr)
            return {NAN, NAN};
        return camera->ClampPositionToArea(zone->GetBasePosition());
    }

    Framework::GameModes::GameModeManager* modes = nullptr;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    Framework::UI::Screens::ScreenManager* screens = nullptr;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Resources::Managers::ResourceManager* resources = nullptr;
    Zone::Managers::ZoneManager* zones = nullptr;
    IdleIncome::Managers::IdleIncomeManager* idle = nullptr;
    WorkerZone::Managers::WorkerManager* workers = nullptr;
};

TEST_F(WorldMapTest, AFreshMapShowsEveryZoneInItsStateAndTheHeaderWithEveryBalance) {
    EXPECT_TRUE(Map()->gameObject().activeInHierarchy());
    WorldMapScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    // The header has landed where it was authored.
    EXPECT_NEAR(screen->panelCenter->transform().localPosition().y, screen->panelCenterPositionOriginal().y,
                0.01);

    const float headerBottom = screen->panelCenter->screenRect().y;
    struct Case {
        std::int32_t zoneId;
        bool unlocked;
    };
    for (const Case c : {Case{2, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.zoneId);
        const WorldMapWorkerZoneComponent* marker = Marker(c.zoneId);
        ASSERT_NE(marker, nullptr);
        const auto* hud = marker->worldMapZoneHUD.Get();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->rectTransformUnlocked->gameObject().activeSelf(), c.unlocked);
        EXPECT_EQ(hud->rectTransformLocked->gameObject().activeSelf(), !c.unlocked);
        EXPECT_FALSE(hud->textName->text.empty());
        EXPECT_EQ(hud->textName->text.find("zone_"), std::string::npos);  // a name, not its key
        // On screen below the header, where a finger can reach it.
        const Engine::Vec2 at = SignPoint(*marker);
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, 1080);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, headerBottom);
    }
    ASSERT_NE(BaseMarker(), nullptr);
    EXPECT_FALSE(BaseMarker()->textLabel->text.empty());

    const auto* header = screen->worldMapHeaderBar.Get();
    ASSERT_NE(header, nullptr);
    for (const auto& slot : header->currencyPanelSlots) {
        SCOPED_TRACE(slot.currencyId);
        EXPECT_EQ(slot.currencyPanel->amount(), currencies->GetAmount(slot.currencyId));
    }
}

TEST_F(WorldMapTest, ACreditRedrawsOnlyItsOwnHeaderPanel) {
    const auto* header = Screen()->worldMapHeaderBar.Get();
    ASSERT_NE(header, nullptr);
    auto* honey = header->FindCurrencyPanel(kHoney);
    auto* nectar = header->FindCurrencyPanel(kNectar);
    auto* pollen = header->FindResourcePanel(kPollen);
    ASSERT_NE(honey, nullptr);
    ASSERT_NE(nectar, nullptr);
    ASSERT_NE(pollen, nullptr);
    const std::string nectarShown = nectar->textAmount->text;
    currencies->Credit(kHoney, 1234);
    world->Step(kFrame);
    EXPECT_EQ(honey->amount(), currencies->GetAmount(kHoney));
    EXPECT_NE(honey->textAmount->text, nectarShown);
    EXPECT_EQ(nectar->textAmount->text, nectarShown);
    resources->Credit(kPollen, 7);
    world->Step(kFrame);
    EXPECT_EQ(pollen->amount(), 7);
}

TEST_F(WorldMapTest, TappingAnOpenZoneEntersItAndTheZonesMapButtonBringsTheMapBack) {
    TapMarker(*Marker(2));
    EXPECT_EQ(ActiveMode(), "workerzone");
    EXPECT_FALSE(Map()->gameObject().activeInHierarchy());
    EXPECT_FALSE(Screen()->gameObject().activeSelf());
    TapBackToTheMap();
    EXPECT_TRUE(Map()->gameObject().activeInHierarchy());
    EXPECT_TRUE(Screen()->gameObject().activeSelf());
    EXPECT_FALSE(popups->IsAnyPopupVisible());
}

TEST_F(WorldMapTest, ALockedZoneOffersItsUnlockAndItsMarkerOpensWithoutReopeningTheMap) {
    TapMarker(*Marker(3));
    EXPECT_EQ(ActiveMode(), "worldmap");
    ASSERT_TRUE(popups->IsVisible("unlock_zone"));
    popups->HideAll();
    world->StepSeconds(1, kFrame);

    UnlockZone3ByTaps();
    const auto* hud3 = Marker(3)->worldMapZoneHUD.Get();
    EXPECT_TRUE(hud3->rectTransformUnlocked->gameObject().activeSelf());
    EXPECT_FALSE(hud3->rectTransformLocked->gameObject().activeSelf());
    const auto* hud4 = Marker(4)->worldMapZoneHUD.Get();
    EXPECT_FALSE(hud4->rectTransformUnlocked->gameObject().activeSelf());
    EXPECT_TRUE(hud4->rectTransformLocked->gameObject().activeSelf());

    // Now the same tap enters the zone.
    popups->HideAll();
    world->StepSeconds(1, kFrame);
    TapMarker(*Marker(3));
    EXPECT_EQ(ActiveMode(), "workerzone");
}

TEST_F(WorldMapTest, AFingerThatSlidesOffAMarkerTapsNothingAndTheMarkerShrinksBack) {
    for (auto* marker :
         std::vector<Components::WorldMapButtonComponent*>{Marker(2), Marker(3), BaseMarker()}) {
        SCOPED_TRACE(marker->gameObject().Path());
        auto& input = world->System<Engine::Input>();
        const Engine::Vec2 at = SignPoint(*marker);
        input.InjectMouseMove(at);
        input.InjectMouseButton(Engine::Input::kLeftButton, true, at);
        world->StepSeconds(0.5f, kFrame);
        EXPECT_GT(marker->rectTransform->transform().localScale().x, 1.05f);  // swelling under the finger
        const Engine::Vec2 off{at.x + 400 > 1000 ? at.x - 400 : at.x + 400, at.y - 300};
        for (int step = 1; step <= 5; ++step) {
            input.InjectMouseMove({at.x + (off.x - at.x) * step / 5, at.y + (off.y - at.y) * step / 5});
            world->Step(kFrame);
        }
        input.InjectMouseButton(Engine::Input::kLeftButton, false, off);
        world->StepSeconds(1, kFrame);
        EXPECT_EQ(ActiveMode(), "worldmap");
        EXPECT_FALSE(popups->IsAnyPopupVisible());
        EXPECT_EQ(marker->rectTransform->transform().localScale().x, 1);
    }
}

TEST_F(WorldMapTest, CloudsDriftAcrossOnTheirDelayAndLeaveAtTheFarSide) {
    auto* clouds = world->FindObjectOfType<WorldMapCloudGenerator>();
    ASSERT_NE(clouds, nullptr);
    EXPECT_GE(world->FindObjectsOfType<WorldMapCloud>().size(), 4u);  // the start clouds
    clouds->CloudDelayMin = clouds->CloudDelayMax = 5;
    clouds->RunningTimer = 5;
    // Weak handles: a new cloud may take the memory of one that is gone.
    std::vector<Engine::Ref<WorldMapCloud>> seen;
    const auto known = [&](const WorldMapCloud* cloud) {
        return std::any_of(seen.begin(), seen.end(), [&](const auto& ref) { return ref.Get() == cloud; });
    };
    const auto fresh = [&] {
        std::size_t n = 0;
        for (auto* cloud : world->FindObjectsOfType<WorldMapCloud>()) {
            if (known(cloud))
                continue;
            seen.emplace_back(cloud);
            ++n;
            EXPECT_NEAR(cloud->transform().position().x, -25, 0.5);
        }
        return n;
    };
    for (auto* cloud : world->FindObjectsOfType<WorldMapCloud>()) seen.emplace_back(cloud);
    // The delay drawn before comes to an end first; from then on one cloud every 5 seconds.
    std::size_t first = 0;
    constexpr float kExactFrame = 0.0625f;  // sums to whole seconds without rounding
    for (int frame = 0; frame < 200 && first == 0; ++frame) {
        world->Step(kExactFrame);
        first = fresh();
    }
    ASSERT_EQ(first, 1u);
    for (int period = 0; period < 4; ++period) {
        world->StepSeconds(5 - kExactFrame, kExactFrame);
        EXPECT_EQ(fresh(), 0u) << period;
        world->Step(kExactFrame);
        EXPECT_EQ(fresh(), 1u) << period;
    }
    // A cloud crosses in at most 39 s and is gone when it arrives.
    world->StepSeconds(45, kFrame);
    for (auto* cloud : world->FindObjectsOfType<WorldMapCloud>())
        EXPECT_LT(cloud->transform().position().x, 30);
    EXPECT_LE(world->FindObjectsOfType<WorldMapCloud>().size(), 4u + 45 / 5 + 1);
}

// Zone 2 played a while, a time away, the return: the map offers the income, and a tap on collect brings
// exactly the amounts offered once the coins have landed on the markers.
TEST_F(WorldMapTest, AReturnOnTheMapOffersTheIncomeAndItsCoinsPayExactlyWhatWasOffered) {
    TapMarker(*Marker(2));
    currencies->Credit(kHoney, 1000);
    workers->BuildWorker(2);
    workers->BuildWorker(2);
    world->StepSeconds(30, kFrame);
    TapBackToTheMap();
    world->StepSeconds(6, kFrame);  // production sampled on the map
    ASSERT_FALSE(popups->IsVisible("idleincome"));

    Engine::UnixClock::Advance(7200 + 7);  // an odd number of seconds makes an uneven income
    world->SetPaused(true);
    world->SetPaused(false);
    world->StepSeconds(1, kFrame);
    auto* popup = popups->Find<IdleIncome::UI::Popups::IdleIncome::IdleIncomePopup>("idleincome");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popups->popups().size(), 1u);
    const auto* row = popup->FindIdleIncomeItemById(2);
    ASSERT_NE(row, nullptr);
    double offered = 0;
    for (const auto& zone : *idle->GetIdleIncomeZoneDataCollection())
        if (zone.zoneId == 2)
            offered = zone.idleIncome.amount;
    ASSERT_GT(offered, 10);
    ASSERT_NE(std::fmod(offered, 10.0), 0.0);
    idle->idleIncomeUpdateInterval =
        1e9f;  // no live income from here on: the balance moves by the coins only
    world->Step(kFrame);
    const double before = currencies->GetAmount(kHoney);

    ASSERT_TRUE(TapControl(*popup->collectButton.Get()));
    world->StepSeconds(1, kFrame);
    EXPECT_FALSE(popups->IsVisible("idleincome"));
    world->StepSeconds(4, kFrame);
    EXPECT_EQ(CountFlyingCoins(*world), 0u);
    EXPECT_NEAR(currencies->GetAmount(kHoney) - before, offered, 0.005);
}

// The round trip a player makes again and again: each zone starts its camera where it did the first time,
// and each return to the map finds the scene as it was.
TEST_F(WorldMapTest, TravellingTwentyTimesLeavesNothingBehind) {
    UnlockZone3ByTaps();  // pollen granted: no part of the game earns it yet
    popups->HideAll();
    world->StepSeconds(1, kFrame);
    idle->idleIncomeUpdateInterval = 1e9f;  // no live income to tell the rounds apart
    // The ad network makes its placements' objects once it is ready, in real time: before the first count.
    auto* ads = Framework::Services::ServiceContainer::Get<Framework::Advertisement::RewardedVideoManager>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(Framework::Advertisement::Testing::StepUntil(*world, kFrame, [&] {
        return ads->stage() == Framework::Advertisement::RewardedVideoManager::kPlacementsSetUp;
    }));
    // The first round makes what is kept for later visits (the worker-zone screen); the counts after it are
    // what every later round must come back to.
    std::size_t objects = 0;
    std::vector<std::size_t> subscribers;
    std::vector<Engine::Vec2> cameraStarts;
    const auto countObjects = [&] {
        std::size_t n = 0;
        for (const auto& root : world->roots()) n += CountObjects(*root);
        return n;
    };

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::vector<Engine::Vec2> starts;
        TapMarker(*Marker(2));
        ASSERT_EQ(ActiveMode(), "workerzone");
        starts.push_back(ZoneCameraAt());
        // A worker zone opens over its base.
        const Engine::Vec2 base = WorkerZoneStart();
        EXPECT_NEAR(starts.back().x, base.x, 1e-3);
        EXPECT_NEAR(starts.back().y, base.y, 1e-3);
        TapBackToTheMap();

        TapMarker(*BaseMarker());
        ASSERT_EQ(ActiveMode(), "basezone");
        starts.push_back(ZoneCameraAt());
        modes->SwitchTo("worldmap");  // the base zone's screen is still to come
        world->StepSeconds(1.5f, kFrame);

        TapMarker(*Marker(3));
        ASSERT_EQ(ActiveMode(), "workerzone");
        starts.push_back(ZoneCameraAt());
        TapBackToTheMap();
        world->StepSeconds(1, kFrame);

        if (round == 0) {
            cameraStarts = starts;
            objects = countObjects();
            subscribers = SubscriberCounts();
        }
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_NEAR(starts[i].x, cameraStarts[i].x, 1e-4) << i;
            EXPECT_NEAR(starts[i].y, cameraStarts[i].y, 1e-4) << i;
        }
        EXPECT_EQ(countObjects(), objects);
        EXPECT_EQ(SubscriberCounts(), subscribers);
        EXPECT_EQ(CountFlyingCoins(*world), 0u);
        EXPECT_FALSE(popups->IsAnyPopupVisible());
    }
}

}  // namespace
}  // namespace Modules::Game::WorldMap
