// The tutorial of the shipped game: zone 2's chain of steps from the shipped templates, played through the
// real pointer path (taps where the arrow points), and the cases that must never leave a player stuck.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/tutorial/components/TutorialActionComponent.h"
#include "game/tutorial/components/TutorialStoryComponent.h"
#include "game/tutorial/managers/TutorialManager.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/components/WorkerZoneGameMode.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/ui/BuildingPopups.h"
#include "game/worldmap/components/WorldMapComponent.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::Tutorial {
namespace {

using Components::TutorialActionComponent;
using Components::TutorialStoryComponent;
using Framework::Services::ServiceContainer;

constexpr float kFrame = 0.05f;
constexpr std::int32_t kZone = 2;
constexpr std::int32_t kHoney = 1;
constexpr std::int32_t kClover = 2102;
constexpr std::int32_t kJar = 2201;

class ShippedTutorial : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    ShippedTutorial() : ShippedMainScene(kFrame, kFreshTutorial) {}

    void SetUp() override {
        ASSERT_TRUE(loaded);
        tutorial = ServiceContainer::Get<Managers::TutorialManager>();
        modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(modes, nullptr);
        ASSERT_NE(popups, nullptr);
        subscriptions.push_back(
            tutorial->onTutorialDone.Add([this](const std::string& id) { done.push_back(id); }));
    }

    void EnterZone() {
        const Zone::DataObjects::ShowZoneGameModeArgs args(kZone);
        modes->SwitchTo("workerzone", &args);
        world->StepSeconds(3, kFrame);  // the header moves in
    }
    WorkerZone::Components::WorkerZoneComponent* ShownZone() const {
        auto* mode = modes->FindActiveGameMode<WorkerZone::Components::WorkerZoneGameMode>();
        return mode != nullptr ? mode->GetWorkerZoneComponent() : nullptr;
    }
    // The one visible step, or null.
    Components::TutorialComponent* Shown() const {
        Components::TutorialComponent* shown = nullptr;
        for (auto* step : tutorial->tutorials()) {
            if (!step->IsVisible())
                continue;
            EXPECT_EQ(shown, nullptr) << "two steps shown";
            shown = step;
        }
        return shown;
    }
    std::string ShownId() const {
        const auto* step = Shown();
        return step != nullptr ? step->tutorialId : "";
    }
    void TapContinue() {
        auto* story = dynamic_cast<TutorialStoryComponent*>(Shown());
        ASSERT_NE(story, nullptr) << "no story shown";
        ASSERT_TRUE(TapControl(*story->continueButton.Get()));
        world->StepSeconds(0.5, kFrame);
    }
    // Where the shown action step's arrow points, after the camera had time to glide there.
    Engine::Vec2 ArrowPoint() {
        auto* step = dynamic_cast<TutorialActionComponent*>(Shown());
        EXPECT_NE(step, nullptr) << "no action step shown";
        auto* arrow = step != nullptr ? step->tutorialArrow.Get() : nullptr;
        EXPECT_TRUE(arrow != nullptr && arrow->gameObject().activeInHierarchy()) << "no arrow";
        const auto point = arrow != nullptr ? arrow->screenPoint() : std::nullopt;
        EXPECT_TRUE(point.has_value());
        return point.value_or(Engine::Vec2{-1, -1});
    }
    Engine::Vec2 OnScreen(const Engine::GameObject& object) const {
        const Engine::Vec3 at =
            Engine::Camera::main(*world)->WorldToScreenPoint(object.transform().position());
        return {at.x, at.y};
    }
    std::vector<std::string> OpenPopups() const {
        std::vector<std::string> ids;
        for (auto* p : popups->popups()) ids.push_back(p->popupId);
        return ids;
    }

    Managers::TutorialManager* tutorial = nullptr;
    Framework::GameModes::GameModeManager* modes = nullptr;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    std::vector<std::string> done;
    std::vector<Engine::Subscription> subscriptions;
};

struct Window {
    int width, height;
};

class ShippedTutorialInAWindow : public ShippedTutorial, public ::testing::WithParamInterface<Window> {};

TEST_P(ShippedTutorialInAWindow, AFreshPlayerIsGreetedInTheZoneAndLedByTheArrow) {
    {
        // A fresh player starts in the first worker zone, greeted there, with the map out of sight.
        EXPECT_EQ(ShownZone() != nullptr ? ShownZone()->zoneId() : 0, kZone);
        const auto* map = world->FindObjectOfType<WorldMap::Components::WorldMapComponent>(true);
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(map->gameObject().activeInHierarchy());
        EXPECT_EQ(ShownId(), "welcome");
        // In this window size the zone is shown again, as a return from the map would.
        Engine::Screen::Of(*world).SetSize(GetParam().width, GetParam().height);
        EnterZone();
        ASSERT_EQ(ShownId(), "welcome");
        TapContinue();
        ASSERT_EQ(ShownId(), "build_worker");
        world->StepSeconds(2, kFrame);

        // The arrow's tip is on the hive and moves with the camera.
        const auto* base = ShownZone()->FindBase();
        ASSERT_NE(base, nullptr);
        Engine::Vec2 at = ArrowPoint();
        EXPECT_NEAR(at.x, OnScreen(base->gameObject()).x, 0.5);
        EXPECT_NEAR(at.y, OnScreen(base->gameObject()).y, 0.5);
        auto* arrow = dynamic_cast<TutorialActionComponent*>(Shown())->tutorialArrow.Get();
        const Engine::Vec3 tip = arrow->gameObject().GetComponent<Engine::RectTransform>()->position();
        EXPECT_NEAR(tip.x, at.x, 0.5);
        EXPECT_NEAR(tip.y, at.y, 0.5);

        // Tapping there opens the hive's popup, and the arrow moves to its bee button.
        TapAt(at);
        world->StepSeconds(0.6, kFrame);
        ASSERT_EQ(OpenPopups(), std::vector<std::string>{"upgrade_base"});
        const auto* basePopup = popups->Find<WorkerZone::UI::UpgradeBasePopup>("upgrade_base");
        at = ArrowPoint();
        EXPECT_TRUE(
            basePopup->buildButton.Get()->gameObject().GetComponent<Engine::RectTransform>()->Contains(at));
        const auto* hint = dynamic_cast<TutorialActionComponent*>(Shown())->panelHint.Get();
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->activeSelf()) << "the hint would cover the popup's buttons";
        TapAt(at);
        EXPECT_EQ(done.back(), "build_worker");
        world->StepSeconds(1, kFrame);
        EXPECT_TRUE(OpenPopups().empty()) << "the step closes the popup that stays open";

        // The next step points at the field to plant.
        ASSERT_EQ(ShownId(), "unlock_generator");
        world->StepSeconds(2, kFrame);
        at = ArrowPoint();
        const auto* clover = ShownZone()->FindGeneratorById(kClover);
        EXPECT_NEAR(at.x, OnScreen(clover->gameObject()).x, 0.5);
        EXPECT_NEAR(at.y, OnScreen(clover->gameObject()).y, 0.5);
        EXPECT_TRUE(Engine::Screen::Of(*world).rect().Contains(at)) << "the camera brought it into view";
    }
}

// The reference portrait, a small phone and a landscape desktop window.
INSTANTIATE_TEST_SUITE_P(Windows, ShippedTutorialInAWindow,
                         ::testing::Values(Window{1080, 1920}, Window{720, 1280}, Window{1600, 900}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(ShippedTutorial, AnActionDoneBeforeItsStepComesUpIsNotAskedAgain) {
    EnterZone();
    ASSERT_EQ(ShownId(), "welcome");
    // Behind the story panel, every action of the chain is done already (as a returning player's save
    // would hold them). Events of hidden steps change nothing.
    auto* currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    auto* workers = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
    auto* generators = ServiceContainer::Get<WorkerZone::Managers::GeneratorManager>();
    auto* storages = ServiceContainer::Get<WorkerZone::Managers::StorageManager>();
    currencies->Credit(kHoney, 5000);
    workers->BuildWorker(kZone);
    generators->UnlockGenerator(kClover);
    generators->UpgradeGenerator(kClover);
    storages->UnlockStorage(kJar);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(ShownId(), "welcome");

    // Closing the story passes the turn through every done step at once, without showing one.
    TapContinue();
    EXPECT_EQ(done, (std::vector<std::string>{"welcome", "build_worker", "unlock_generator",
                                              "upgrade_generator", "unlock_storage"}));
    EXPECT_EQ(ShownId(), "well_done");
    TapContinue();
    EXPECT_TRUE(tutorial->IsTutorialComplete());
    EXPECT_EQ(ShownId(), "");
}

TEST_F(ShippedTutorial, AStepThatComesUpAwayFromTheZonePointsOnceTheZoneIsShown) {
    // The story was closed on the world map: the next step shows its panel there, with nothing to point at.
    modes->SwitchTo("worldmap");
    world->StepFrames(2, kFrame);
    tutorial->MarkDone("welcome");
    auto* step = dynamic_cast<TutorialActionComponent*>(tutorial->FindById("build_worker"));
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->IsVisible());
    EXPECT_FALSE(step->tutorialArrow.Get()->gameObject().activeSelf());

    EnterZone();
    EXPECT_EQ(ShownId(), "build_worker");
    const Engine::Vec2 at = ArrowPoint();
    EXPECT_NEAR(at.x, OnScreen(ShownZone()->FindBase()->gameObject()).x, 0.5);

    // Leaving the zone takes the arrow away; the step waits for the next visit.
    modes->SwitchTo("worldmap");
    world->StepFrames(2, kFrame);
    EXPECT_TRUE(step->IsVisible());
    EXPECT_FALSE(step->tutorialArrow.Get()->gameObject().activeSelf());
    EnterZone();
    TapAt(ArrowPoint());
    world->StepSeconds(0.6, kFrame);
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"upgrade_base"});
}

TEST_F(ShippedTutorial, TheSkipButtonEndsTheWholeTutorial) {
    EnterZone();
    auto* story = dynamic_cast<TutorialStoryComponent*>(Shown());
    ASSERT_NE(story, nullptr);
    int completed = 0;
    subscriptions.push_back(tutorial->onTutorialComplete.Add([&] { ++completed; }));
    ASSERT_TRUE(TapControl(*story->skipButton.Get()));
    world->StepSeconds(0.5, kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tutorial->IsTutorialComplete());
    EXPECT_EQ(ShownId(), "");
    // And the zone is the player's: a tap on the hive opens its popup.
    const auto* base = ShownZone()->FindBase();
    TapAt(OnScreen(base->gameObject()));
    world->StepSeconds(0.6, kFrame);
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"upgrade_base"});
}

}  // namespace
}  // namespace Modules::Game::Tutorial
