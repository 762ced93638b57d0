// The queen's level-up popup and the monuments popup as the game ships them, tapped as a finger would: the
// queen's reward is paid once, at once or by coins flying to the balance; monuments are listed once
// researched, wait for their queen level, and are built and upgraded through their row's button.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/data/ContentError.h"
#include "engine/data/Json.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/particles/CurrencyParticle.h"
#include "game/research/managers/ResearchManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/dataobjects/LevelUpQueenPopupArgs.h"
#include "game/workerzone/dataobjects/ShowMonumentsPopupArgs.h"
#include "game/workerzone/dataobjects/WorkerZoneScreenArgs.h"
#include "game/workerzone/managers/MonumentManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/ui/LevelUpQueenPopup.h"
#include "game/workerzone/ui/MonumentItem.h"
#include "game/workerzone/ui/MonumentsPopup.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"
#include "game/workerzone/ui/testing/Finger.h"

namespace Modules::Game::WorkerZone::UI {
namespace {

using Common::Classes::Numbers;
using Currency::DataObjects::CurrencyAmount;
using Framework::Services::ServiceContainer;

constexpr float kFrame = 0.05f;
constexpr std::int32_t kHoney = 1;
constexpr std::int32_t kZone = 2;
constexpr std::int32_t kMonument = 2301;  // the clover stone of zone 2

// A worker-zone screen with only what the popups use: its particle pool over the whole screen.
constexpr const char* kTestScreen = R"({
  "name": "TestWorkerZoneScreen",
  "components": [
    {"type": "Canvas", "sortingOrder": 5},
    {"type": "RectTransform", "size": {"x": 1080, "y": 1920}},
    {"type": "CanvasScaler", "referenceResolution": {"x": 1080, "y": 1920}, "matchWidthOrHeight": 0.5},
    {"type": "WorkerZoneScreen", "screenId": "workerzone_screen", "overlayFade": ".", "panelLeft": ".",
     "panelCenter": ".", "panelRight": ".", "panelButtonsRight": ".", "panelFooter": ".",
     "currencyParticleSystem": "Particles"}
  ],
  "children": [
    {"name": "Particles", "components": [
      {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "size": {"x": 0, "y": 0}},
      {"type": "CurrencyParticleSystem", "particleTemplate": "particles/currency_particle"}
    ]}
  ]
})";

class QueenAndMonumentsPopupsTest : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    QueenAndMonumentsPopupsTest() : ShippedMainScene(kFrame) {
        modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
        screens = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
        currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
        queens = ServiceContainer::Get<Managers::QueenManager>();
        monuments = ServiceContainer::Get<Managers::MonumentManager>();
        research = ServiceContainer::Get<Research::Managers::ResearchManager>();
    }
    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_NE(modes, nullptr);
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(screens, nullptr);
        ASSERT_NE(currencies, nullptr);
        ASSERT_NE(queens, nullptr);
        ASSERT_NE(monuments, nullptr);
        ASSERT_NE(research, nullptr);
        // No zone is shown, so no bee delivers; with the live income stopped too, every credit of honey
        // seen here is the queen's reward.
        auto* income = world->FindObjectOfType<IdleIncome::Managers::IdleIncomeManager>();
        ASSERT_NE(income, nullptr);
        income->SetEnabled(false);
        world->StepSeconds(1, kFrame);
    }

    double Honey() const { return currencies->GetAmount(kHoney); }
    void SetHoney(double amount) { Testing::SetBalance(*currencies, kHoney, amount); }

    void TapAt(Engine::Vec2 point) { Testing::TapAt(*world, point, kFrame); }
    static Engine::Vec2 CenterOf(const Engine::Component& control) { return Testing::CenterOf(control); }
    void TapControl(const Engine::Component& control) { TapAt(CenterOf(control)); }

    // The worker-zone screen up with its particle pool: the shipped one once it exists, else the small one.
    Particles::CurrencyParticleSystem* ShowWorkerZoneScreen() {
        if (screens->FindPrefab(WorkerZoneScreen::kScreenId) == nullptr) {
            Engine::ContentReport report;
            Engine::Json json;
            EXPECT_FALSE(Engine::TryParseJson(kTestScreen, json).has_value());
            Engine::Assets::AddTemplate(
                Engine::Template::FromJson(json, "screens/test_workerzone", "test", report));
            screens->prefabs.emplace_back("screens/test_workerzone");
        }
        const DataObjects::WorkerZoneScreenArgs args(kZone);
        screens->Show(WorkerZoneScreen::kScreenId, &args);
        world->StepSeconds(1, kFrame);
        auto* screen = screens->Find<WorkerZoneScreen>(WorkerZoneScreen::kScreenId);
        EXPECT_NE(screen, nullptr);
        return screen != nullptr ? screen->currencyParticleSystem.Get() : nullptr;
    }

    LevelUpQueenPopup* ShowQueenPopup() {
        const DataObjects::LevelUpQueenPopupArgs args(kZone);
        popups->Show("levelup_queen", &args);
        world->StepSeconds(1, kFrame);
        return popups->Find<LevelUpQueenPopup>("levelup_queen");
    }
    MonumentsPopup* ShowMonumentsPopup() {
        const DataObjects::ShowMonumentsPopupArgs args(kZone);
        popups->Show("monuments", &args);
        world->StepSeconds(1, kFrame);
        return popups->Find<MonumentsPopup>("monuments");
    }
    // The queen's saved record, set as an arrangement; the change is announced as a purchase would.
    void SetQueen(std::int32_t level, double experience) {
        auto* queen = queens->FindQueenDataById(kZone);
        ASSERT_NE(queen, nullptr);
        queen->level = level;
        queen->experience = experience;
        queens->AddExperience(kZone, 0);
    }
    const DataObjects::QueenDefinition& Queen() const {
        return *queens->FindQueenDefinition(queens->FindQueenDataById(kZone)->queenType);
    }

    // What a price or reward button shows and whether it takes taps.
    static void ExpectButton(const Game::UI::Widgets::CurrencyButton* button, const CurrencyAmount& amount,
                             bool enabled) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->textAmount.Get()->text, Numbers::ToNiceNumber(std::floor(amount.amount)));
        EXPECT_EQ(button->imageIcon.Get()->sprite.name, "icon_honey_0");
        EXPECT_EQ(button->isEnabled(), enabled);
        EXPECT_EQ(button->buttonImage.Get()->sprite.name,
                  enabled ? "ui_button_normal_0" : "ui_button_disabled_0");
    }

    std::vector<CurrencyAmount> honeyCredits;
    Engine::Subscription WatchHoneyCredits() {
        return currencies->onCredit.Add([this](const Currency::Events::CurrencyCreditEvent& e) {
            if (e.currencyId == kHoney)
                honeyCredits.push_back({e.currencyId, e.amount});
        });
    }

    Framework::GameModes::GameModeManager* modes = nullptr;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    Framework::UI::Screens::ScreenManager* screens = nullptr;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Managers::QueenManager* queens = nullptr;
    Managers::MonumentManager* monuments = nullptr;
    Research::Managers::ResearchManager* research = nullptr;
};

// The button offers the next level's reward and takes taps exactly while the queen has the experience for
// it: one point short, exactly enough, and at her top level whatever her experience.
TEST_F(QueenAndMonumentsPopupsTest, TheCollectButtonFollowsTheQueensExperience) {
    LevelUpQueenPopup* popup = ShowQueenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->queenId(), kZone);
    const auto& queen = Queen();
    const std::int32_t top = queen.GetMaxLevel();
    ASSERT_GE(top, 2);
    struct Case {
        std::int32_t level;
        double experience;
        bool enabled;
    };
    for (const Case c :
         {Case{0, queen.GetExperienceByLevel(1) - 1, false}, Case{0, queen.GetExperienceByLevel(1), true},
          Case{1, queen.GetExperienceByLevel(2) - 1, false}, Case{1, queen.GetExperienceByLevel(2), true},
          Case{top, queen.GetMaxExperience(), false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", experience " + std::to_string(c.experience));
        SetQueen(c.level, c.experience);
        const auto* button = popup->collectButton.Get();
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_EQ(popup->textLevel.Get()->text, "Level " + std::to_string(c.level));
        if (c.level < top)
            ExpectButton(button, queen.GetRewardByLevel(c.level + 1), c.enabled);
        else
            EXPECT_EQ(button->textAmount.Get()->text, "Top level");
        // A tap levels her up only when the button takes it.
        const double before = Honey();
        TapControl(*button);
        EXPECT_EQ(queens->GetQueenLevel(kZone), c.enabled ? c.level + 1 : c.level);
        EXPECT_DOUBLE_EQ(Honey(), before + (c.enabled ? queen.GetRewardByLevel(c.level + 1).amount : 0));
    }
}

// Without a worker-zone screen the whole reward is credited at once, exactly once, and the popup stays on
// the new level.
TEST_F(QueenAndMonumentsPopupsTest, WithoutTheScreenTheRewardIsCreditedAtOnce) {
    SetQueen(0, Queen().GetExperienceByLevel(2));
    LevelUpQueenPopup* popup = ShowQueenPopup();
    ASSERT_NE(popup, nullptr);
    const CurrencyAmount reward = Queen().GetRewardByLevel(1);
    ASSERT_GT(reward.amount, 0);
    const Engine::Subscription watch = WatchHoneyCredits();
    TapControl(*popup->collectButton.Get());
    ASSERT_EQ(honeyCredits.size(), 1u);
    EXPECT_DOUBLE_EQ(honeyCredits[0].amount, reward.amount);
    world->StepSeconds(3, kFrame);
    EXPECT_EQ(honeyCredits.size(), 1u);

    ASSERT_EQ(popups->Find<LevelUpQueenPopup>("levelup_queen"), popup) << "stays open";
    EXPECT_EQ(popup->textLevel.Get()->text, "Level 1");
    ExpectButton(popup->collectButton.Get(), Queen().GetRewardByLevel(2), true);
    // A level-up that is not this popup's queen's pays nothing here.
    queens->onQueenLevelUp.Raise({3, {kHoney, 1000}});
    EXPECT_EQ(honeyCredits.size(), 1u);
}

// With the screen up, ten coins of a tenth each leave from the button's icon and credit their share as they
// land; nothing is credited before.
TEST_F(QueenAndMonumentsPopupsTest, WithTheScreenTenCoinsCarryTheRewardToTheBalance) {
    // A screen of another size than the reference, so the pool's pixels are not the screen's.
    Engine::Screen::Of(*world).SetSize(1440, 2400);
    Particles::CurrencyParticleSystem* pool = ShowWorkerZoneScreen();
    ASSERT_NE(pool, nullptr);
    SetQueen(0, Queen().GetExperienceByLevel(1));
    LevelUpQueenPopup* popup = ShowQueenPopup();
    ASSERT_NE(popup, nullptr);
    const CurrencyAmount reward = Queen().GetRewardByLevel(1);
    const std::size_t before = pool->allocatedCount();
    const Engine::Subscription watch = WatchHoneyCredits();
    const Engine::Vec2 icon = CenterOf(*popup->collectButton.Get()->imageIcon.Get());

    TapControl(*popup->collectButton.Get());
    EXPECT_EQ(queens->GetQueenLevel(kZone), 1);
    EXPECT_TRUE(honeyCredits.empty());
    ASSERT_EQ(pool->allocatedCount() - before, 10u);
    // They start on the icon, whatever layer the pool lives in.
    for (auto* coin : pool->gameObject().GetComponentsInChildren<Particles::CurrencyParticle>()) {
        const Engine::Vec3 at = coin->gameObject().GetComponent<Engine::RectTransform>()->position();
        EXPECT_NEAR(at.x, icon.x, 1.0f);
        EXPECT_NEAR(at.y, icon.y, 1.0f);
    }
    // And they are drawn over the popup, the last ten pictures of the frame.
    world->Step(kFrame);
    const std::vector<Engine::DrawItem> items = Engine::DrawList::Collect(*world).items;
    ASSERT_GE(items.size(), 10u);
    for (std::size_t i = items.size() - 10; i < items.size(); ++i)
        EXPECT_EQ(items[i].spriteName, "icon_honey_0") << "picture " << i << " of " << items.size();

    world->StepSeconds(4, kFrame);
    ASSERT_EQ(honeyCredits.size(), 10u);
    double total = 0;
    for (const auto& credit : honeyCredits) {
        EXPECT_DOUBLE_EQ(credit.amount, reward.amount / 10);
        total += credit.amount;
    }
    EXPECT_DOUBLE_EQ(total, reward.amount);
    world->StepSeconds(2, kFrame);
    EXPECT_EQ(honeyCredits.size(), 10u);
}

// Nothing researched in the zone: only the panel that sends the player to the city, whose button closes
// the popup and goes there while the worker-zone screen is up; without the screen it only closes.
TEST_F(QueenAndMonumentsPopupsTest, WithoutResearchOnlyTheWayToTheCityIsShown) {
    ASSERT_TRUE(monuments->GetResearchedMonumentIds(kZone).empty());
    MonumentsPopup* popup = ShowMonumentsPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->panelUnavailable.Get()->activeSelf());
    EXPECT_FALSE(popup->panelMonuments.Get()->activeSelf());
    EXPECT_TRUE(popup->content.Get()->children().empty());

    const std::string modeBefore = modes->FindActiveGameMode()->gameModeId;
    TapControl(*popup->goToCityButton.Get());
    world->StepSeconds(1, kFrame);
    EXPECT_FALSE(popups->IsVisible("monuments"));
    EXPECT_EQ(modes->FindActiveGameMode()->gameModeId, modeBefore);

    ShowWorkerZoneScreen();
    popup = ShowMonumentsPopup();
    ASSERT_NE(popup, nullptr);
    TapControl(*popup->goToCityButton.Get());
    world->StepSeconds(1, kFrame);
    EXPECT_FALSE(popups->IsVisible("monuments"));
    EXPECT_EQ(modes->FindActiveGameMode()->gameModeId, "basezone");
}

// Researched, the clover stone is listed; below its queen level it shows what it waits for and cannot be
// bought; reached, it is built through its button (and the popup closes to show it), then upgraded with the
// popup open, until its top level hides the button.
TEST_F(QueenAndMonumentsPopupsTest, AResearchedMonumentWaitsForItsQueenThenIsBuiltAndUpgraded) {
    SetHoney(1e6);
    // Bought in the city: its record, as the research popup leaves it.
    ASSERT_NE(research->researchDataCollection()->Add({1, 1}), nullptr);
    ASSERT_EQ(monuments->GetResearchedMonumentIds(kZone), std::vector<std::int32_t>{kMonument});
    const auto* definition =
        monuments->FindMonumentDefinition(monuments->GetMonumentData(kMonument)->monumentType);
    ASSERT_NE(definition, nullptr);
    ASSERT_EQ(definition->GetMaxLevel(), 3);
    const auto item = [&](MonumentsPopup* popup) -> MonumentItem* {
        auto* grid = popup != nullptr ? popup->content.Get() : nullptr;
        EXPECT_NE(grid, nullptr);
        if (grid == nullptr || grid->children().size() != 1)
            return nullptr;
        return grid->children()[0]->GetComponent<MonumentItem>();
    };

    SetQueen(definition->queenLevel - 1, 0);
    MonumentsPopup* popup = ShowMonumentsPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->panelMonuments.Get()->activeSelf());
    EXPECT_FALSE(popup->panelUnavailable.Get()->activeSelf());
    MonumentItem* row = item(popup);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->monumentId, kMonument);
    const auto* locked = row->panelLocked.Get();
    EXPECT_TRUE(locked->gameObject().activeSelf());
    EXPECT_FALSE(row->panelUnlocked.Get()->gameObject().activeSelf());
    EXPECT_EQ(locked->textLevel.Get()->text,
              "Needs a queen of level " + std::to_string(definition->queenLevel));
    EXPECT_EQ(locked->imageThumbnail.Get()->sprite.name, research->FindResearchDefinition(1)->thumbnail.name);
    // The manager's test would let it be bought; the row does not.
    ASSERT_TRUE(monuments->CanUpgradeMonument(kMonument));
    TapControl(*locked);
    row->UpgradeMonument();
    EXPECT_EQ(monuments->GetMonumentData(kMonument)->level, 0);
    popups->Hide("monuments");
    world->StepSeconds(1, kFrame);

    SetQueen(definition->queenLevel, Queen().GetExperienceByLevel(definition->queenLevel));
    popup = ShowMonumentsPopup();
    row = item(popup);
    ASSERT_NE(row, nullptr);
    const auto* open = row->panelUnlocked.Get();
    EXPECT_FALSE(row->panelLocked.Get()->gameObject().activeSelf());
    ASSERT_TRUE(open->gameObject().activeSelf());
    EXPECT_EQ(open->textName.Get()->text, "Clover Stone");
    EXPECT_EQ(open->textLevel.Get()->text, "0");
    EXPECT_EQ(open->textBonus.Get()->text, "Mood: 0");
    auto* button = row->upgradeButton.Get();
    EXPECT_EQ(button->textLabel.Get()->text, "Build");
    // The button follows the balance while it is shown.
    const CurrencyAmount build = monuments->GetMonumentUpgradeCosts(kMonument);
    SetHoney(build.amount - 1);
    ExpectButton(button, build, false);
    SetHoney(build.amount);
    ExpectButton(button, build, true);
    TapControl(*button);
    EXPECT_EQ(monuments->GetMonumentData(kMonument)->level, 1);
    EXPECT_DOUBLE_EQ(Honey(), 0);
    world->StepSeconds(1, kFrame);
    EXPECT_FALSE(popups->IsVisible("monuments")) << "closes to show the monument rising";

    SetHoney(1e6);
    popup = ShowMonumentsPopup();
    row = item(popup);
    ASSERT_NE(row, nullptr);
    button = row->upgradeButton.Get();
    EXPECT_EQ(button->textLabel.Get()->text, "Upgrade");
    const CurrencyAmount upgrade = monuments->GetMonumentUpgradeCosts(kMonument);
    ExpectButton(button, upgrade, true);
    const double before = Honey();
    TapControl(*button);
    world->StepSeconds(1, kFrame);
    ASSERT_EQ(popups->Find<MonumentsPopup>("monuments"), popup) << "stays open after an upgrade";
    EXPECT_EQ(monuments->GetMonumentData(kMonument)->level, 2);
    EXPECT_DOUBLE_EQ(Honey(), before - upgrade.amount);
    open = row->panelUnlocked.Get();
    EXPECT_EQ(open->textLevel.Get()->text, "2");
    EXPECT_EQ(open->textBonus.Get()->text, "Mood: " + Engine::ToText(definition->GetMoodByLevel(2)));
    ExpectButton(button, monuments->GetMonumentUpgradeCosts(kMonument), true);

    TapControl(*button);
    EXPECT_EQ(monuments->GetMonumentData(kMonument)->level, 3);
    EXPECT_FALSE(button->gameObject().activeSelf()) << "no button at the top level";
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::UI
