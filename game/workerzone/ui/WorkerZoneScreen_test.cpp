// The HUD over zone 2 as the game ships it: what its panels show and when they change, the money that flies
// to the balance and is credited as it lands, the booster's footer, the queen's panel, the way out, and
// zone-mission rewards that are paid exactly once whatever the screen is doing when a mission completes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/gamemodes/GameModeBehaviour.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/particles/CurrencyParticle.h"
#include "game/testing/ShippedMainScene.h"
#include "game/testing/ShippedRewardedVideo.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/ResourceComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/components/WorkerZoneGameMode.h"
#include "game/workerzone/dataobjects/BoosterData.h"
#include "game/workerzone/dataobjects/QueenData.h"
#include "game/workerzone/dataobjects/QueenDefinition.h"
#include "game/workerzone/dataobjects/StorageData.h"
#include "game/workerzone/dataobjects/WorkerZoneScreenArgs.h"
#include "game/workerzone/managers/BoosterManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"
#include "game/zone/components/ZoneCameraComponent.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::WorkerZone::UI {
namespace {

using Common::Classes::Numbers;
using Framework::Services::ServiceContainer;

constexpr float kFrame = 0.05f;
constexpr std::int32_t kHoney = 1;
constexpr std::int32_t kZone = 2;
// Long enough for every particle of a burst of ten to land.
constexpr float kFlightSeconds = 4;

class WorkerZoneScreenTest : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    WorkerZoneScreenTest() : ShippedMainScene(kFrame) {
        Engine::UnixClock::Set(1'700'000'000);
        modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        screens = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
        popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
        currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
        generators = ServiceContainer::Get<Managers::GeneratorManager>();
        storages = ServiceContainer::Get<Managers::StorageManager>();
        workers = ServiceContainer::Get<Managers::WorkerManager>();
        queens = ServiceContainer::Get<Managers::QueenManager>();
        boosters = ServiceContainer::Get<Managers::BoosterManager>();
        missions = ServiceContainer::Get<Missions::Managers::ZoneMissionManager>();
    }
    ~WorkerZoneScreenTest() override { Engine::UnixClock::Release(); }

    void SetUp() override {
        ASSERT_TRUE(loaded);
        for (const void* service : std::vector<const void*>{modes, screens, popups, currencies, generators,
                                                            storages, workers, queens, boosters, missions})
            ASSERT_NE(service, nullptr);
    }

    // Switches to zone 2; the header is on its way in afterwards.
    void Enter() {
        const Zone::DataObjects::ShowZoneGameModeArgs args(kZone);
        modes->SwitchTo("workerzone", &args);
        screen = screens->Find<WorkerZoneScreen>(WorkerZoneScreen::kScreenId);
        ASSERT_NE(screen, nullptr);
        mode = world->FindObjectOfType<Components::WorkerZoneGameMode>();
        ASSERT_NE(mode, nullptr);
        zone = mode->GetWorkerZoneComponent();
        ASSERT_NE(zone, nullptr);
    }
    // Enters and waits until the header is in and the mission item has slid into place.
    void EnterAndSettle() {
        Enter();
        world->StepSeconds(WorkerZoneScreen::kShowSeconds + ZoneMissionItem::kSlideSeconds + 0.2f, kFrame);
        ASSERT_TRUE(screen->headerShown());
    }
    // Nothing but the HUD's flights credits honey from here on: no idle income, no bees delivering.
    void OnlyTheHudCredits() {
        if (auto* idle = ServiceContainer::Get<IdleIncome::Managers::IdleIncomeManager>())
            idle->SetEnabled(false);
        for (auto* bee : zone->FindWorkers()) world->Destroy(bee->gameObject());
        world->Step(kFrame);
    }

    double Honey() const { return currencies->GetAmount(kHoney); }

    void TapControl(const Engine::Component& control) { ASSERT_TRUE(ShippedMainScene::TapControl(control)); }
    void TapBuilding(const Engine::GameObject& building) {
        ASSERT_TRUE(TapInZone(*mode->zoneCamera(), building));
    }
    void PressKey(Engine::Key key) {
        auto& input = world->System<Engine::Input>();
        input.InjectKey(key, true);
        world->Step(kFrame);
        input.InjectKey(key, false);
        world->Step(kFrame);
    }

    std::vector<Particles::CurrencyParticle*> Particles() const {
        return screen->currencyParticleSystem.Get()
            ->gameObject()
            .GetComponentsInChildren<Particles::CurrencyParticle>(true);
    }
    int ParticlesInFlight() const {
        int n = 0;
        for (const auto* p : Particles()) n += p->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    static const std::string& TextOf(const Engine::ObjectRef<Engine::Text>& text) { return text.Get()->text; }
    std::string ActiveMode() const {
        const auto* active = modes->FindActiveGameMode();
        return active != nullptr ? active->gameModeId : "";
    }

    Framework::GameModes::GameModeManager* modes = nullptr;
    Framework::UI::Screens::ScreenManager* screens = nullptr;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Managers::GeneratorManager* generators = nullptr;
    Managers::StorageManager* storages = nullptr;
    Managers::WorkerManager* workers = nullptr;
    Managers::QueenManager* queens = nullptr;
    Managers::BoosterManager* boosters = nullptr;
    Missions::Managers::ZoneMissionManager* missions = nullptr;
    WorkerZoneScreen* screen = nullptr;
    Components::WorkerZoneGameMode* mode = nullptr;
    Components::WorkerZoneComponent* zone = nullptr;
};

// The header reads the zone's managers on arrival, and a purchase shows in the frame it is made: the balance,
// the income per second and the count of fields move together.
TEST_F(WorkerZoneScreenTest, TheHeaderShowsTheZoneAndFollowsAPurchaseInTheSameFrame) {
    EnterAndSettle();
    const auto* production = screen->headerPanelProduction.Get();
    const auto* stats = screen->headerPanelStats.Get();
    const auto income = [&] {
        return generators->GetIdleIncomeZone(kZone).amount + workers->GetIdleIncomeZone(kZone).amount;
    };
    const auto count = [](std::int32_t n, std::int32_t most) {
        return std::to_string(n) + " / " + std::to_string(most);
    };
    const auto expectHeader = [&] {
        EXPECT_EQ(TextOf(production->textAmount), Numbers::ToNiceNumber(Honey()));
        EXPECT_EQ(TextOf(production->textProduction), Engine::ToText(income()) + " / sec");
        EXPECT_EQ(TextOf(stats->headerBarWorkers.Get()->textValue),
                  count(workers->GetNumWorkers(kZone), workers->GetMaxWorkers(kZone)));
        EXPECT_EQ(TextOf(stats->headerBarGenerators.Get()->textValue),
                  count(generators->GetNumGenerators(kZone), generators->GetMaxGenerators(kZone)));
        EXPECT_EQ(TextOf(stats->headerBarStorages.Get()->textValue),
                  count(storages->GetNumStorages(kZone), storages->GetMaxStorages(kZone)));
    };
    EXPECT_EQ(production->imageIconCurrency.Get()->sprite.name, "icon_honey_0");
    EXPECT_EQ(TextOf(screen->headerPanelQueen.Get()->textLevel),
              "Level " + std::to_string(queens->GetQueenLevel(kZone)));
    expectHeader();

    std::int32_t locked = 0;
    for (auto* g : zone->FindGenerators())
        if (!generators->IsGeneratorUnlocked(g->generatorId))
            locked = g->generatorId;
    ASSERT_NE(locked, 0);
    currencies->Credit(kHoney, generators->GetGeneratorCosts(locked).amount);
    const std::string fieldsBefore = TextOf(stats->headerBarGenerators.Get()->textValue);
    const double incomeBefore = income();
    generators->UnlockGenerator(locked);
    ASSERT_GT(income(), incomeBefore);
    EXPECT_NE(TextOf(stats->headerBarGenerators.Get()->textValue), fieldsBefore);
    expectHeader();  // no frame has run since the purchase
}

// From a tablet's 3:4 to a tall phone's 9:20, the HUD's parts stay on the screen, none covers another, and
// the buttons stay big enough for a finger.
TEST_F(WorkerZoneScreenTest, TheHudFitsEveryScreenShapeWithoutOverlaps) {
    struct Shape {
        int width;
        int height;
    };
    for (const Shape shape : {Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048}, Shape{720, 1280}}) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        Engine::Screen::Of(*world).SetSize(shape.width, shape.height);
        EnterAndSettle();
        const auto rectOf = [](const Engine::Component& c) {
            return c.gameObject().GetComponent<Engine::RectTransform>()->screenRect();
        };
        const auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        };
        std::vector<std::pair<std::string, Engine::Rect>> parts = {
            {"left", screen->panelLeft.Get()->screenRect()},
            {"centre", screen->panelCenter.Get()->screenRect()},
            {"right", screen->panelRight.Get()->screenRect()},
            {"buttons", screen->panelButtonsRight.Get()->screenRect()},
            {"footer", screen->panelFooter.Get()->screenRect()},
            {"missions", screen->panelZoneMissions.Get()->screenRect()}};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Engine::Rect& r = parts[i].second;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= shape.width &&
                        r.y + r.height <= shape.height)
                << parts[i].first;
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(r, parts[j].second)) << parts[i].first << " and " << parts[j].first;
        }
        for (const auto* button : {screen->buttonWorldMap.Get(), screen->buttonCity.Get(),
                                   screen->buttonMonuments.Get(), screen->buttonMoveToBase.Get()}) {
            const Engine::Vec2 size = button->gameObject().GetComponent<Engine::RectTransform>()->rectSize();
            EXPECT_GE(std::min(size.x, size.y), 120);
            EXPECT_TRUE(overlap(rectOf(*button), parts[3].second));
        }
        modes->SwitchTo("worldmap");
        world->Step(kFrame);
    }
}

// Money collected on the map (a full storage, a field resource) flies to the currency icon in ten particles:
// nothing is credited when the tap lands, exactly the reward once they all have, and they land on the icon,
// here at a window size other than the layout's.
TEST_F(WorkerZoneScreenTest, MoneyCollectedOnTheMapIsCreditedByItsParticlesWhenTheyLandOnTheIcon) {
    Engine::Screen::Of(*world).SetSize(720, 1280);
    EnterAndSettle();
    OnlyTheHudCredits();
    auto* fieldResources = ServiceContainer::Get<Managers::ResourceManager>();
    ASSERT_NE(fieldResources, nullptr);
    const Engine::Vec2 icon = screen->headerPanelProduction.Get()
                                  ->imageIconCurrency.Get()
                                  ->gameObject()
                                  .GetComponent<Engine::RectTransform>()
                                  ->position()
                                  .xy();

    // Each source makes its reward ready on the map and gives the object to tap and the amount it pays.
    const auto aFullStorage = [&](const Engine::GameObject*& object, double& reward) {
        Components::StorageComponent* full = zone->FindStorages().front();
        if (!storages->IsStorageUnlocked(full->storageId)) {
            currencies->Credit(storages->GetStorageUnlockCosts(full->storageId));
            storages->UnlockStorage(full->storageId);
        }
        auto* data = storages->GetStorageData(full->storageId);
        data->amount = storages->GetStorageCapacity(data->storageType, data->level);
        ASSERT_TRUE(storages->CanCollectStorage(full->storageId));
        object = &full->gameObject();
        reward = data->amount;
    };
    const auto aFieldResource = [&](const Engine::GameObject*& object, double& reward) {
        if (zone->FindResources().empty())
            fieldResources->SpawnResource(kZone);
        const auto resources = zone->FindResources();
        ASSERT_FALSE(resources.empty());
        object = &resources.front()->gameObject();
        reward = fieldResources->GetResourceReward(kZone, resources.front()->resourceId).amount;
    };
    using Source = std::function<void(const Engine::GameObject*&, double&)>;
    for (const auto& [name, source] : {std::pair<const char*, Source>{"storage", aFullStorage},
                                       std::pair<const char*, Source>{"field resource", aFieldResource}}) {
        SCOPED_TRACE(name);
        const Engine::GameObject* object = nullptr;
        double reward = 0;
        source(object, reward);
        ASSERT_NE(object, nullptr);
        ASSERT_GT(reward, 0);
        const double before = Honey();

        TapBuilding(*object);
        EXPECT_EQ(Honey(), before);
        EXPECT_EQ(ParticlesInFlight(), 10);
        world->StepSeconds(kFlightSeconds, kFrame);
        EXPECT_EQ(ParticlesInFlight(), 0);
        EXPECT_DOUBLE_EQ(Honey(), before + reward);
        ASSERT_EQ(Particles().size(), 10u);
        for (const auto* particle : Particles()) {
            const Engine::Vec2 landed =
                particle->gameObject().GetComponent<Engine::RectTransform>()->position().xy();
            EXPECT_NEAR(landed.x, icon.x, 1);
            EXPECT_NEAR(landed.y, icon.y, 1);
        }
    }
}

// A tap on the boost button spends a charge; its reward of 25 flies from the button in ten particles of 2.5
// and reaches the balance as exactly 25.
TEST_F(WorkerZoneScreenTest, ABoostOf25IsCreditedAsExactly25WhenItsParticlesLand) {
    EnterAndSettle();
    OnlyTheHudCredits();
    const double multiplier = boosters->GetBooster(kZone);
    ASSERT_GT(multiplier, 0);
    boosters->computeIdleIncomeByZone = [multiplier](std::int32_t) {
        return Currency::DataObjects::CurrencyAmount{kHoney, 25 / multiplier};
    };
    ASSERT_EQ(boosters->GetBoosterReward(kZone).amount, 25);
    const std::int32_t charges = boosters->GetNumCharges(kZone);
    ASSERT_GT(charges, 1);
    const auto* boost = screen->footerPanel.Get()->boostButton.Get();
    const double before = Honey();

    TapControl(*boost);
    EXPECT_EQ(boosters->GetNumCharges(kZone), charges - 1);
    EXPECT_EQ(TextOf(boost->textAmount), Numbers::ToNiceNumber(charges - 1));
    EXPECT_EQ(Honey(), before);
    world->StepSeconds(kFlightSeconds, kFrame);
    EXPECT_EQ(Honey(), before + 25);
}

// The queen's panel: her share of the way to the next level, the level-up button in the bar's place once she
// can level up (a tap opens the level-up popup for her), and a full bar at her top level.
TEST_F(WorkerZoneScreenTest, TheQueenShowsHerProgressTheLevelUpButtonAndAFullBarAtTheTop) {
    EnterAndSettle();
    const auto* panel = screen->headerPanelQueen.Get();
    const auto* queen = queens->FindQueenDataById(kZone);  // looked up again after every change
    ASSERT_NE(queen, nullptr);
    const auto* definition = queens->FindQueenDefinition(queen->queenType);
    ASSERT_NE(definition, nullptr);
    ASSERT_EQ(queen->level, 0);
    ASSERT_GT(definition->GetMaxLevel(), 1);
    const auto* bar = panel->progressBar.Get();
    const auto centreWidth = [&] {
        return bar->gameObject().children()[1]->GetComponent<Engine::RectTransform>()->rectSize().x;
    };
    const auto room = [&] {
        const auto& caps = bar->gameObject().children();
        return bar->gameObject().GetComponent<Engine::RectTransform>()->rectSize().x -
               caps[0]->GetComponent<Engine::RectTransform>()->rectSize().x -
               caps[2]->GetComponent<Engine::RectTransform>()->rectSize().x;
    };
    const auto showsBar = [&] {
        return panel->progressBarWrapper.Get()->gameObject().activeSelf() &&
               !panel->levelUpButton.Get()->gameObject().activeSelf();
    };

    // Half the way to level 1: half the bar. Each change is announced through the queen's manager.
    auto* data = queens->FindQueenDataById(kZone);
    const double from = definition->GetExperienceByLevel(0);
    const double to = definition->GetExperienceByLevel(1);
    data->experience = from + (to - from) / 2;
    queens->AddExperience(kZone, 0);
    EXPECT_TRUE(showsBar());
    EXPECT_FLOAT_EQ(bar->progress(), 0.5f);
    EXPECT_NEAR(centreWidth(), room() / 2, 0.5);

    // Enough for level 1: the button replaces the bar, and a tap on it asks for her popup.
    data->experience = to;
    queens->AddExperience(kZone, 0);
    ASSERT_TRUE(queens->CanLevelUpQueen(kZone));
    EXPECT_FALSE(showsBar());
    TapControl(*panel->levelUpButton.Get());
    bool asked = popups->Find("levelup_queen") != nullptr;
    for (const auto& m : log.Messages(Engine::LogLevel::Warning))
        asked = asked || m == "Popup prefab not found: levelup_queen";
    EXPECT_TRUE(asked);

    // At her top level, with all the experience there is, she can go no higher: the bar is back, full.
    data = queens->FindQueenDataById(kZone);
    data->level = definition->GetMaxLevel();
    data->experience = definition->GetMaxExperience();
    queens->AddExperience(kZone, 0);
    ASSERT_FALSE(queens->CanLevelUpQueen(kZone));
    EXPECT_TRUE(showsBar());
    EXPECT_EQ(bar->progress(), 1);
    EXPECT_NEAR(centreWidth(), room(), 0.5);
    EXPECT_EQ(TextOf(panel->textLevel), "Level " + std::to_string(definition->GetMaxLevel()));
}

// Spent to the last charge, the footer swaps the boost button for the video button and a timer that runs with
// the clock, and the video's reward refills the booster.
TEST_F(WorkerZoneScreenTest, AnEmptyBoosterOffersTheVideoAndCountsDownToItsRefill) {
    EnterAndSettle();
    auto* footer = screen->footerPanel.Get();
    const auto* boost = footer->boostButton.Get();
    auto* video = footer->rewardedVideoButton.Get();
    EXPECT_TRUE(boost->gameObject().activeSelf());
    EXPECT_FALSE(video->gameObject().activeSelf());
    const std::int32_t most = boosters->GetMaxCharges(kZone);
    ASSERT_EQ(most, 3);
    for (int i = 0; i < most; ++i) TapControl(*boost);
    ASSERT_EQ(boosters->GetNumCharges(kZone), 0);
    EXPECT_FALSE(boost->gameObject().activeSelf());
    EXPECT_TRUE(video->gameObject().activeSelf());

    world->Step(kFrame);
    const std::int32_t refill = boosters->FindBoosterData(kZone)->timeRecharge;
    const std::int64_t left = refill - Engine::UnixClock::Now();
    ASSERT_GT(left, 61);
    EXPECT_EQ(TextOf(footer->textTimer), FooterPanel::FormatTimer(left));
    Engine::UnixClock::Advance(61);
    world->Step(kFrame);
    EXPECT_EQ(TextOf(footer->textTimer), FooterPanel::FormatTimer(left - 61));
    Engine::UnixClock::Set(refill);
    footer->UpdateTimer();
    EXPECT_EQ(TextOf(footer->textTimer), "00:00:00");

    video->onVideoRewarded.Raise();
    EXPECT_EQ(boosters->GetNumCharges(kZone), most);
    EXPECT_TRUE(boost->gameObject().activeSelf());
    EXPECT_FALSE(video->gameObject().activeSelf());
}

// The footer's video, offered once the last charge is spent: skipped it refills nothing, watched to its end
// it refills every charge, and the boost button is back.
TEST_F(WorkerZoneScreenTest, TheBoosterVideoRefillsTheChargesOnlyWhenWatchedToItsEnd) {
    Testing::ShippedRewardedVideo ads(*this, kFrame);
    EnterAndSettle();
    auto* footer = screen->footerPanel.Get();
    const auto* boost = footer->boostButton.Get();
    const auto* video = footer->rewardedVideoButton.Get();
    const std::int32_t most = boosters->GetMaxCharges(kZone);
    for (int i = 0; i < most; ++i) TapControl(*boost);
    ASSERT_EQ(boosters->GetNumCharges(kZone), 0);
    EXPECT_EQ(video->placementKey, "booster");

    ads.Watch(*video, true);
    EXPECT_EQ(boosters->GetNumCharges(kZone), 0);
    EXPECT_TRUE(ads.rewarded.empty());
    ads.Watch(*video);
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"booster"});
    EXPECT_EQ(boosters->GetNumCharges(kZone), most);
    EXPECT_TRUE(boost->gameObject().activeSelf());
    EXPECT_FALSE(video->gameObject().activeSelf());
}

// Hours of the day, minutes and seconds: what the timer shows for a time left.
TEST(FooterPanelTimer, ShowsHoursOfTheDayMinutesAndSecondsInTwoDigits) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "00:00:00"},    {-5, "00:00:00"},    {59, "00:00:59"},
        {3661, "01:01:01"}, {86399, "23:59:59"}, {90061, "01:01:01"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(FooterPanel::FormatTimer(seconds), shown) << seconds;
}

// The map and city buttons leave the zone only once the header is out; before that the mode stays.
TEST_F(WorkerZoneScreenTest, TheWayOutSwitchesTheModeOnceTheHeaderIsOut) {
    struct Case {
        const char* name;
        Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> WorkerZoneScreen::*button;
        const char* mode;
    };
    for (const Case& c : {Case{"map", &WorkerZoneScreen::buttonWorldMap, "worldmap"},
                          Case{"city", &WorkerZoneScreen::buttonCity, "basezone"}}) {
        SCOPED_TRACE(c.name);
        EnterAndSettle();
        int hidden = 0;
        const Engine::Subscription watch = screen->onHideComplete.Add([&] { ++hidden; });
        TapControl(*(screen->*c.button).Get());
        EXPECT_EQ(ActiveMode(), "workerzone");
        world->StepSeconds(WorkerZoneScreen::kHideSeconds - 0.3f, kFrame);
        EXPECT_EQ(ActiveMode(), "workerzone");
        EXPECT_EQ(hidden, 0);
        world->StepSeconds(0.4f, kFrame);
        EXPECT_EQ(ActiveMode(), c.mode);
        EXPECT_EQ(hidden, 1);
    }
}

// The mission item reads its label from the mission's definition and follows its progress in the frame it
// moves.
TEST_F(WorkerZoneScreenTest, TheMissionItemFollowsItsMissionsProgress) {
    // The chain moves on to a mission that takes several steps.
    for (int i = 0; i < 20; ++i) {
        const auto* data = missions->FindCurrentZoneMissionData(kZone);
        ASSERT_NE(data, nullptr);
        if (data->valueRequired - data->value > 1)
            break;
        missions->CompleteZoneMission(data->zoneMissionId);
    }
    const std::int32_t id = missions->FindCurrentZoneMissionId(kZone);
    EnterAndSettle();
    const ZoneMissionItem* item = screen->FindZoneMissionItem(id);
    ASSERT_NE(item, nullptr);
    const auto* localization = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    const auto label = [&] {
        return missions->FindZoneMissionDefinition(id)->GetMissionLabel(
            *localization, *missions->FindZoneMissionDataById(id));
    };
    const std::string before = TextOf(item->textLabel);
    EXPECT_EQ(before, label());
    missions->IncrementZoneMissionValue(id);
    EXPECT_NE(TextOf(item->textLabel), before);
    EXPECT_EQ(TextOf(item->textLabel), label());
}

// Showing the screen again while its header moves restarts the moves from where the parts stand; only the
// right panel first jumps to the end of its running move.
TEST_F(WorkerZoneScreenTest, ShowingAgainRestartsTheHeaderFromWhereItStands) {
    EnterAndSettle();
    const auto x = [](const Engine::ObjectRef<Engine::RectTransform>& part) {
        return part.Get()->transform().localPosition().x;
    };
    const float leftResting = x(screen->panelLeft);
    const float rightResting = x(screen->panelRight);
    screen->HideHeader();
    world->StepSeconds(WorkerZoneScreen::kHideSeconds + 0.1f, kFrame);
    EXPECT_LT(x(screen->panelLeft), leftResting);
    EXPECT_GT(x(screen->panelRight), rightResting);

    const DataObjects::WorkerZoneScreenArgs args(kZone);
    screens->Show(WorkerZoneScreen::kScreenId, &args);
    world->StepSeconds(0.2f, kFrame);
    const float leftOnItsWay = x(screen->panelLeft);
    ASSERT_NE(leftOnItsWay, leftResting);
    ASSERT_NE(x(screen->panelRight), rightResting);
    screens->Show(WorkerZoneScreen::kScreenId, &args);
    EXPECT_EQ(x(screen->panelRight), rightResting);
    EXPECT_EQ(x(screen->panelLeft), leftOnItsWay);
    world->StepSeconds(WorkerZoneScreen::kShowSeconds + 0.1f, kFrame);
    EXPECT_EQ(x(screen->panelLeft), leftResting);
    EXPECT_TRUE(screen->headerShown());
}

// A completed mission is paid exactly once: by its item's particles while the item is on the screen, at once
// when there is no item to pay it (the header still on its way in, or the item already leaving).
TEST_F(WorkerZoneScreenTest, ACompletedMissionIsPaidExactlyOnceWhateverTheScreenIsDoing) {
    enum class When { HeaderMovingIn, ItemShown, ItemLeaving };
    for (const When when : {When::HeaderMovingIn, When::ItemShown, When::ItemLeaving}) {
        SCOPED_TRACE(static_cast<int>(when));
        if (when == When::HeaderMovingIn) {
            Enter();
            world->StepSeconds(WorkerZoneScreen::kShowSeconds / 2, kFrame);
        } else {
            EnterAndSettle();
        }
        OnlyTheHudCredits();
        const std::int32_t id = missions->FindCurrentZoneMissionId(kZone);
        ASSERT_NE(missions->FindZoneMissionDataById(id), nullptr);
        const Currency::DataObjects::CurrencyAmount reward = missions->GetZoneMissionReward(id);
        ASSERT_EQ(reward.currencyId, kHoney);
        ASSERT_GT(reward.amount, 0);
        ASSERT_EQ(screen->FindZoneMissionItem(id) != nullptr, when != When::HeaderMovingIn);
        if (when == When::ItemLeaving) {
            PressKey(Engine::Key::K);
            ASSERT_EQ(screen->FindZoneMissionItem(id), nullptr);
        }
        const double before = Honey();
        missions->CompleteZoneMission(id);
        EXPECT_EQ(Honey(), when == When::ItemShown ? before : before + reward.amount);
        world->StepSeconds(kFlightSeconds, kFrame);
        EXPECT_EQ(Honey(), before + reward.amount);
        EXPECT_EQ(ParticlesInFlight(), 0);
        // The next mission's item has taken the slot.
        const std::int32_t next = missions->FindCurrentZoneMissionId(kZone);
        EXPECT_NE(next, id);
        EXPECT_NE(screen->FindZoneMissionItem(next), nullptr);
        modes->SwitchTo("worldmap");
        world->Step(kFrame);
    }
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::UI
