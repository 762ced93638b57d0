// The idle-income popup over the shipped main scene: the rows it offers after a time away, and collecting
// them with a finger, which pays each zone's income as its coins land, whether the popup is still open or
// not.

#include "game/idleincome/ui/IdleIncomePopup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ContentError.h"
#include "engine/data/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/idleincome/ui/IdleIncomeItem.h"
#include "game/idleincome/ui/IdleIncomeTargets.h"
#include "game/idleincome/ui/ParticleLayerKeeper.h"
#include "game/particles/CurrencyParticle.h"
#include "game/testing/ShippedMainScene.h"
#include "game/testing/ShippedRewardedVideo.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome {

namespace {

using Common::Classes::Numbers;
using Framework::Services::ServiceContainer;

constexpr float kFrame = 0.05f;
constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int32_t kHoney = 1;   // zone 2, unlocked
constexpr std::int32_t kNectar = 2;  // zone 3, locked
constexpr std::int32_t kJelly = 3;   // zone 4, locked

struct Production {
    std::int32_t zoneId;
    std::int32_t currencyId;
    double perSecond;
};

class IdleIncomePopupTest : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    IdleIncomePopupTest() : ShippedMainScene(kFrame) {
        Engine::UnixClock::Set(kNow);
        modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
        screens = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
        currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
        idle = ServiceContainer::Get<Managers::IdleIncomeManager>();
    }
    ~IdleIncomePopupTest() override { Engine::UnixClock::Release(); }

    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_NE(modes, nullptr);
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(screens, nullptr);
        ASSERT_NE(currencies, nullptr);
        ASSERT_NE(idle, nullptr);
        // No live income, so a balance moves only by what the popup pays.
        idle->idleIncomeUpdateInterval = 1e9f;
        idle->onZoneIdleIncomeCollect.Add(
            [this](const auto& e) { announced[e.zoneId] = e.idleIncome.amount; }, &listening);
    }

    // The productions sampled before leaving, then `seconds` away and the return (a resume).
    void Away(const std::vector<Production>& productions, std::int64_t seconds) {
        auto* data = idle->idleIncomeData();
        data->timeLastActive = static_cast<std::int32_t>(Engine::UnixClock::Now());
        for (auto& zone : data->zoneIdleIncomeDataCollection) zone.production.amount = 0;
        for (const Production& p : productions) {
            if (auto* zone = data->zoneIdleIncomeDataCollection.FindByZoneId(p.zoneId))
                zone->production = {p.currencyId, p.perSecond};
            else
                data->zoneIdleIncomeDataCollection.Add(
                    {p.zoneId, {p.currencyId, p.perSecond}, {p.currencyId, 0}});
        }
        Engine::UnixClock::Advance(seconds);
        world->SetPaused(true);
        world->SetPaused(false);
    }

    IdleIncomePopup* ShowPopup() {
        popups->Show("idleincome");
        world->StepSeconds(1, kFrame);  // the show animation
        return popups->Find<IdleIncomePopup>("idleincome");
    }

    static std::vector<std::int32_t> RowZones(const IdleIncomePopup& popup) {
        std::vector<std::int32_t> zones;
        for (const IdleIncomeItem* item : popup.idleIncomeItems()) zones.push_back(item->zoneId);
        return zones;
    }
    static std::string AmountShown(const IdleIncomePopup& popup, std::int32_t zoneId) {
        const IdleIncomeItem* item = popup.FindIdleIncomeItemById(zoneId);
        return item != nullptr && item->textCurrencyAmount.Get() != nullptr ? item->textCurrencyAmount->text
                                                                            : "";
    }

    static Engine::Vec2 ScreenPoint(const Engine::Component& control) {
        const auto* rect = control.gameObject().GetComponent<Engine::RectTransform>();
        return rect != nullptr ? rect->screenRect().Center() : Engine::Vec2{};
    }
    double Balance(std::int32_t currencyId) const { return currencies->GetAmount(currencyId); }
    // Every coin of a pool in screen pixels, and whether it is still in the air.
    static std::vector<std::pair<Engine::Vec2, bool>> CoinsOnScreen(const Particles::ParticleSystem& pool) {
        std::vector<std::pair<Engine::Vec2, bool>> at;
        const Engine::Transform& layer = pool.transform();
        for (int i = 0; i < layer.childCount(); ++i) {
            const Engine::GameObject& coin = layer.GetChild(i)->gameObject();
            if (coin.GetComponent<Particles::CurrencyParticle>() == nullptr)
                continue;
            const Engine::Vec3 p = coin.GetComponent<Engine::RectTransform>()->position();
            at.push_back({{p.x, p.y}, coin.activeSelf()});
        }
        return at;
    }

    Framework::GameModes::GameModeManager* modes = nullptr;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    Framework::UI::Screens::ScreenManager* screens = nullptr;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Managers::IdleIncomeManager* idle = nullptr;
    std::map<std::int32_t, double> announced;
    Engine::Subscription listening;
};

// 1000 s away at 0.5, 0.00005 and 0.025 a second: 500 honey, 0.05 nectar (too little for a row) and 25 jelly.
const std::vector<Production> kThreeZones = {{2, kHoney, 0.5}, {3, kNectar, 0.00005}, {4, kJelly, 0.025}};

TEST_F(IdleIncomePopupTest, OnTheMapATapCollectsEveryRowOnceAndTheCoinsPayInFullAfterThePopupHasClosed) {
    Away(kThreeZones, 1000);
    IdleIncomePopup* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(RowZones(*popup), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(AmountShown(*popup, 2), Numbers::ToNiceNumber(500));
    EXPECT_EQ(AmountShown(*popup, 4), Numbers::ToNiceNumber(25));
    const double honey = Balance(kHoney);
    const double nectar = Balance(kNectar);
    const double jelly = Balance(kJelly);
    const Engine::Vec2 collect = ScreenPoint(*popup->collectButton.Get());

    TapAt(collect);
    world->StepSeconds(1, kFrame);
    // The map closes the popup at once; its coins are still in the air and have paid nothing yet.
    EXPECT_FALSE(popups->IsVisible("idleincome"));
    EXPECT_EQ(Balance(kHoney), honey);
    EXPECT_EQ(Balance(kJelly), jelly);

    world->StepSeconds(3, kFrame);
    EXPECT_EQ(Balance(kHoney), honey + 500);  // not 10 x floor(50) short of nothing, nor 20 for 25
    EXPECT_EQ(Balance(kJelly), jelly + 25);
    EXPECT_EQ(Balance(kNectar), nectar);  // at or below 0.1 a zone has no row and is cleared unpaid
    EXPECT_EQ(world->FindObjectOfType<ParticleLayerKeeper>(true), nullptr);  // the coin layer went after them

    // Where the button was, a second tap pays nothing; the absence is over and sampling runs again.
    TapAt(collect);
    world->StepSeconds(3, kFrame);
    EXPECT_EQ(Balance(kHoney), honey + 500);
    EXPECT_EQ(Balance(kJelly), jelly + 25);
    EXPECT_FALSE(idle->CanCollectIdleIncome());
    Engine::UnixClock::Advance(60);
    world->StepSeconds(6, kFrame);
    EXPECT_EQ(idle->idleIncomeData()->timeLastActive, Engine::UnixClock::Now());
}

// Whatever the amount, the coins bring exactly what the manager announced: the shares are whole units and the
// last coin to land brings the rest.
TEST_F(IdleIncomePopupTest, UnevenAmountsReachTheBalanceToTheCent) {
    // 500 s away; 9.99 makes shares of 0, so its last coin brings it all.
    for (const double amount : {1234.56, 98765.4321, 19.99, 9.99}) {
        SCOPED_TRACE(amount);
        announced.clear();
        Away({{2, kHoney, amount / 500}}, 500);
        IdleIncomePopup* popup = ShowPopup();
        ASSERT_NE(popup, nullptr);
        const double before = Balance(kHoney);
        TapAt(ScreenPoint(*popup->collectButton.Get()));
        world->StepSeconds(4, kFrame);
        ASSERT_EQ(announced.count(2), 1u);
        EXPECT_NEAR(announced[2], amount, 1e-6);
        EXPECT_NEAR(Balance(kHoney) - before, announced[2], 1e-9);
    }
}

TEST_F(IdleIncomePopupTest, TheVideoBonusThenCollectPaysTwiceTheAmountShown) {
    Away(kThreeZones, 1000);
    IdleIncomePopup* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->rewardedVideoButton.Get(), nullptr);
    EXPECT_TRUE(popup->rewardedVideoButton->gameObject().activeSelf());
    // Skipped, the video doubles nothing; watched to its end, it doubles the amounts once.
    Testing::ShippedRewardedVideo ads(*this, kFrame);
    ads.Watch(*popup->rewardedVideoButton.Get(), true);
    EXPECT_EQ(AmountShown(*popup, 2), Numbers::ToNiceNumber(500));
    EXPECT_TRUE(popup->rewardedVideoButton->gameObject().activeSelf());
    ads.Watch(*popup->rewardedVideoButton.Get());
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"idleincome"});
    const double honey = Balance(kHoney);
    const double jelly = Balance(kJelly);
    EXPECT_EQ(AmountShown(*popup, 2), Numbers::ToNiceNumber(1000));
    EXPECT_EQ(AmountShown(*popup, 4), Numbers::ToNiceNumber(50));
    EXPECT_FALSE(popup->rewardedVideoButton->gameObject().activeSelf());
    EXPECT_TRUE(popup->collectButton->gameObject().activeSelf());
    popup->OnVideoRewarded();  // once only
    EXPECT_EQ(AmountShown(*popup, 2), Numbers::ToNiceNumber(1000));
    world->Step(kFrame);  // the collect button takes the middle of its row

    TapAt(ScreenPoint(*popup->collectButton.Get()));
    world->StepSeconds(4, kFrame);
    EXPECT_EQ(Balance(kHoney), honey + 1000);
    EXPECT_EQ(Balance(kJelly), jelly + 50);
}

// In a worker zone the popup stays, showing that it is collected, and the coins fly back to the rows' zone
// icons; closing it while they fly loses none of them. Zone 2's bees deliver honey there, so the income
// collected is zone 4's jelly.
TEST_F(IdleIncomePopupTest, InAWorkerZoneThePopupStaysAndItsCoinsLandOnTheRowsEvenWhenItClosesMidFlight) {
    const Zone::DataObjects::ShowZoneGameModeArgs args(2);
    modes->SwitchTo("workerzone", &args);
    world->StepSeconds(1, kFrame);
    Away({{4, kJelly, 0.75}}, 1000);
    IdleIncomePopup* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(RowZones(*popup), (std::vector<std::int32_t>{4}));
    const Engine::Vec2 zoneIcon = ScreenPoint(*popup->FindIdleIncomeItemById(4)->imageZoneIcon.Get());
    const Engine::Ref<Particles::CurrencyParticleSystem> coins(popup->currencyParticleSystem());
    ASSERT_NE(coins.Get(), nullptr);
    const double jelly = Balance(kJelly);

    TapAt(ScreenPoint(*popup->collectButton.Get()));
    ASSERT_TRUE(popups->IsVisible("idleincome"));
    EXPECT_FALSE(popup->textNote->gameObject().activeSelf());
    EXPECT_TRUE(popup->textNoteCollected->gameObject().activeSelf());
    EXPECT_FALSE(popup->collectButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->rewardedVideoButton->gameObject().activeSelf());

    world->StepSeconds(1, kFrame);  // scattering; the first lands 1.7 s after the tap
    EXPECT_EQ(Balance(kJelly), jelly);
    TapAt(ScreenPoint(*popup->closeButton.Get()));
    world->StepSeconds(0.6f, kFrame);
    EXPECT_FALSE(popups->IsVisible("idleincome"));

    // The first coin lands where the row's zone icon was; the others follow and bring the whole income.
    for (int frame = 0; frame < 100 && Balance(kJelly) == jelly; ++frame) world->Step(kFrame);
    ASSERT_GT(Balance(kJelly), jelly);
    ASSERT_NE(coins.Get(), nullptr);
    std::vector<Engine::Vec2> landed;
    for (const auto& [position, active] : CoinsOnScreen(*coins.Get())) {
        if (!active)
            landed.push_back(position);
    }
    ASSERT_FALSE(landed.empty());
    for (const Engine::Vec2 at : landed) {
        EXPECT_NEAR(at.x, zoneIcon.x, 1);
        EXPECT_NEAR(at.y, zoneIcon.y, 1);
    }
    world->StepSeconds(2, kFrame);
    EXPECT_EQ(Balance(kJelly), jelly + 750);
}

// On the map the popup takes the map screen's coin layer and sends each currency to the marker of its
// zone (a zone without a worker-zone definition, the base, sends nothing), and closes at once.
TEST_F(IdleIncomePopupTest, OnTheMapTheCoinsFlyThroughTheMapScreenToTheZonesMarkers) {
    // The shipped map screen, as far as the popup sees it.
    auto* map = dynamic_cast<IdleIncomeTargets*>(screens->Find("worldmap_screen"));
    ASSERT_NE(map, nullptr);
    Particles::CurrencyParticleSystem* zones = map->ZoneParticleSystem();
    ASSERT_NE(zones, nullptr);
    std::map<std::int32_t, Engine::Vec2> markers;
    for (const auto& [zoneId, at] : map->ZoneMarkerTargets()) markers[zoneId] = at;
    ASSERT_EQ(markers.count(1), 0u);  // the base has no worker-zone marker
    ASSERT_EQ(markers.count(2), 1u);
    ASSERT_EQ(markers.count(4), 1u);
    const Engine::Vec2 meadow = markers[2];
    const Engine::Vec2 royal = markers[4];

    Away(kThreeZones, 1000);
    IdleIncomePopup* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currencyParticleSystem(), zones);
    const double honey = Balance(kHoney);
    const double jelly = Balance(kJelly);
    TapAt(ScreenPoint(*popup->collectButton.Get()));
    world->StepSeconds(0.6f, kFrame);
    EXPECT_FALSE(popups->IsVisible("idleincome"));
    world->StepSeconds(3, kFrame);
    EXPECT_EQ(Balance(kHoney), honey + 500);
    EXPECT_EQ(Balance(kJelly), jelly + 25);

    const auto coins = CoinsOnScreen(*zones);
    ASSERT_EQ(coins.size(), 20u);
    for (int i = 0; i < zones->transform().childCount(); ++i) {
        const Engine::GameObject& coin = zones->transform().GetChild(i)->gameObject();
        const Engine::Vec3 at = coin.GetComponent<Engine::RectTransform>()->position();
        const bool isHoney = coin.GetComponent<Engine::Image>()->sprite.name == "icon_honey_0";
        const Engine::Vec2 marker = isHoney ? meadow : royal;
        EXPECT_FALSE(coin.activeSelf());
        EXPECT_NEAR(at.x, marker.x, 1);
        EXPECT_NEAR(at.y, marker.y, 1);
    }
}

// A resume while the popup is open recomputes the pending incomes; a zone that only now has more than 0.1 has
// no row to fly from, and is paid at once rather than lost.
TEST_F(IdleIncomePopupTest, AZoneThatGrewPastTheThresholdWhileThePopupWasOpenIsPaidAtOnce) {
    Away(kThreeZones, 1000);
    IdleIncomePopup* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(RowZones(*popup), (std::vector<std::int32_t>{2, 4}));
    Engine::UnixClock::Advance(9000);  // 10000 s away in all: 0.5 nectar now
    world->SetPaused(true);
    world->SetPaused(false);
    world->Step(kFrame);
    const double honey = Balance(kHoney);
    const double nectar = Balance(kNectar);
    TapAt(ScreenPoint(*popup->collectButton.Get()));
    EXPECT_DOUBLE_EQ(Balance(kNectar), nectar + 0.5);
    EXPECT_EQ(Balance(kHoney), honey);  // still in the air
    world->StepSeconds(4, kFrame);
    EXPECT_EQ(Balance(kHoney), honey + 5000);
}

TEST_F(IdleIncomePopupTest, AClockSetBackBeforeTheLastVisitOffersNothingAndNothingNegative) {
    Away(kThreeZones, -3600);
    EXPECT_FALSE(idle->CanCollectIdleIncome());
    for (const auto& zone : *idle->GetIdleIncomeZoneDataCollection()) EXPECT_EQ(zone.idleIncome.amount, 0);
    IdleIncomePopup* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(RowZones(*popup).empty());
    const double honey = Balance(kHoney);
    TapAt(ScreenPoint(*popup->collectButton.Get()));
    world->StepSeconds(4, kFrame);
    EXPECT_EQ(Balance(kHoney), honey);
    EXPECT_TRUE(announced.empty());
}

}  // namespace
}  // namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome
