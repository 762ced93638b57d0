/*
 * Drives the base-zone mode through a test world and checks what each activation leaves behind:
 * the zone objects, the camera and the screen. The fixture prepares a screen template, a
 * background sprite, an inactive camera and the mode; the tests then call Activate or Deactivate
 * and step the world before looking at sizes and at objects that should be gone. The last test
 * needs no fixture, only a bare world with a camera.
 */
#include "game/basezone/components/BaseZoneGameMode.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/basezone/components/BaseBuildingComponent.h"
#include "game/basezone/components/BaseZoneCameraComponent.h"
#include "game/basezone/components/BaseZoneComponent.h"
#include "game/basezone/dataobjects/ShowBaseZoneScreenArgs.h"
#include "game/basezone/testing/BaseZoneWorld.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::BaseZone::Components {
namespace {

// Stands in for the base-zone screen: remembers the zone it was shown for.
class RecordingScreen : public Framework::UI::Screens::ScreenBehaviour {
public:
    void Show(const Framework::UI::Screens::ScreenArgs* args) override {
        ScreenBehaviour::Show(args);
        ++shown;
        const auto* a = dynamic_cast<const DataObjects::ShowBaseZoneScreenArgs*>(args);
        // -1 marks arguments of another type, which stays distinct from the initial 0 of a screen
        // never shown.
        zoneId = a != nullptr ? a->zoneId : -1;
    }
    int shown = 0;
    int zoneId = 0;
};
APIARY_REGISTER_COMPONENT(RecordingScreen);

class BaseZoneGameModeTest : public ::testing::Test {
protected:
    BaseZoneGameModeTest() {
        world.content.Write(
            "templates/screens/basezone.json",
            R"({ "components": [ { "type": "RecordingScreen", "screenId": "basezone_screen" } ] })");
        // The background of zone 1: 10 x 20 units, centred on (2, 3).
        Engine::Sprite background;
        background.name = "background";
        background.width = 1000;
        background.height = 2000;
        Engine::Assets::AddSprite(background);
        world.StartServices();
        // The screen manager is added before the mode, whose Awake fetches it from the service
        // container.
        screens = &world.game.AddService<Framework::UI::Screens::ScreenManager>(
            "Screens", [](auto& m) { m.prefabs = {Engine::AssetRef<Engine::Template>("screens/basezone")}; });
        auto& cameraObject = game().CreateObject("BaseZoneCamera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        zoneCamera = &cameraObject.AddComponent<BaseZoneCameraComponent>();
        // Starts inactive so that the tests can see the mode switch it on, and so that the lookup
        // in Awake has to include inactive objects.
        cameraObject.SetActive(false);
        mode = &game().CreateObject("BaseZoneGameMode").AddComponent<BaseZoneGameMode>();
        // The camera object already exists at this point because the mode looks it up by type when
        // it awakes.
        mode->Init();
    }

    Engine::World& game() { return world.game.world; }
    // Null as long as the screen has not been created, which the test without a zone relies on.
    RecordingScreen* ShownScreen() const { return screens->Find<RecordingScreen>("basezone_screen"); }
    void Show(int zoneId) {
        const Zone::DataObjects::ShowZoneGameModeArgs args(zoneId);
        mode->Activate(&args);
    }

    BaseZone::Testing::BaseZoneWorld world;
    Framework::UI::Screens::ScreenManager* screens = nullptr;
    Engine::Camera* camera = nullptr;
    BaseZoneCameraComponent* zoneCamera = nullptr;
    BaseZoneGameMode* mode = nullptr;
};

TEST_F(BaseZoneGameModeTest, ActivatingBuildsTheZoneUnderItsCameraAndShowsTheScreenLeavingTearsItDown) {
    EXPECT_EQ(mode->gameModeId, "basezone");
    EXPECT_FALSE(mode->isActive());
    Show(1);
    EXPECT_TRUE(mode->isActive());
    BaseZoneComponent* zone = mode->GetBaseZoneComponent();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->zoneId(), 1);
    // Centre (2, 3) less half of 10 x 20 gives the corner: 2 - 5 = -3 and 3 - 10 = -7.
    EXPECT_EQ(zone->bounds(), (Engine::Rect{-3, -7, 10, 20}));
    EXPECT_EQ(zone->gameObject().GetComponentsInChildren<BaseBuildingComponent>().size(), 4u);
    EXPECT_TRUE(zoneCamera->gameObject().activeSelf());
    EXPECT_EQ(zoneCamera->zone(), zone);
    ASSERT_NE(ShownScreen(), nullptr);
    EXPECT_EQ(ShownScreen()->shown, 1);
    EXPECT_EQ(ShownScreen()->zoneId, 1);
    EXPECT_TRUE(ShownScreen()->gameObject().activeSelf());

    // The zone's whole width fills the screen: 10 × 1920 / 1080 × 0.5.
    game().Step(0.016f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f * 1920.0f / 1080.0f * 0.5f);
    Engine::Screen::Of(game()).SetSize(1000, 1000);
    game().Step(0.016f);
    // On a square screen the size is half the width: 10 × 1000 / 1000 × 0.5 = 5. The mode is not
    // activated again, so the new screen size is picked up by the step alone.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);

    mode->Deactivate();
    // The step comes before the checks so that the destruction of the zone's objects has taken
    // effect.
    game().Step(0.016f);
    EXPECT_FALSE(mode->isActive());
    EXPECT_EQ(mode->zoneComponent(), nullptr);
    EXPECT_EQ(game().Find("/Base"), nullptr);
    EXPECT_FALSE(zoneCamera->gameObject().activeSelf());
    EXPECT_EQ(zoneCamera->zone(), nullptr);
    EXPECT_EQ(world.buildings->onUpgradeBaseBuilding.Count(), 0u);  // the buildings are gone with it
}

TEST_F(BaseZoneGameModeTest, ShowingItAgainReplacesTheZoneInsteadOfAddingOne) {
    Show(1);
    Show(1);
    game().Step(0.016f);
    // One zone is left after two activations, so the second one removed the first zone.
    EXPECT_EQ(game().FindObjectsOfType<BaseZoneComponent>().size(), 1u);
    // The count reaches 2 on a single screen object: the second activation shows the same screen
    // again.
    EXPECT_EQ(ShownScreen()->shown, 2);
}

TEST_F(BaseZoneGameModeTest, WithoutAZoneToShowThereIsNoCameraAndNoScreen) {
    mode->Activate(nullptr);  // other arguments: only the mode switches on
    EXPECT_TRUE(mode->isActive());
    const int cases[] = {99, 2};  // no definition; a zone without a template
    // Both ids fail in ShowZone, so Activate returns before it reaches the screen manager.
    for (const int zoneId : cases) Show(zoneId);
    EXPECT_EQ(mode->zoneComponent(), nullptr);
    EXPECT_FALSE(zoneCamera->gameObject().activeSelf());
    EXPECT_EQ(ShownScreen(), nullptr);
}

// Counts the checks for idle income that a return from pause asks for.
class CountingBaseZoneGameMode : public BaseZoneGameMode {
public:
    int checks = 0;

protected:
    // Replaces the real check with a counter, so the test sees only when it is asked for.
    void CheckIdleIncomeReturn() override { ++checks; }
};

TEST_F(BaseZoneGameModeTest, OnlyAReturnFromPauseWhileShownAsksForIdleIncome) {
    // A second mode in the same world; the fixture's own mode is never activated in this test.
    auto& counting = game().CreateObject("CountingMode").AddComponent<CountingBaseZoneGameMode>();
    counting.Init();
    counting.OnApplicationPause(false);  // not the active mode
    const Zone::DataObjects::ShowZoneGameModeArgs args(1);
    counting.Activate(&args);
    // Going into pause must not count; only the resume below, with the mode active, brings the
    // counter to 1.
    counting.OnApplicationPause(true);
    EXPECT_EQ(counting.checks, 0);
    counting.OnApplicationPause(false);
    EXPECT_EQ(counting.checks, 1);
}

TEST(BaseZoneCamera, WithoutAZoneTheViewHasNoWidth) {
    Engine::World world;
    auto& object = world.CreateObject("Camera");
    auto& camera = object.AddComponent<Engine::Camera>();
    object.AddComponent<BaseZoneCameraComponent>();
    // The camera object is active from the start, so one step updates the zoom; an area width of 0
    // makes the whole product 0.
    world.Step(0.016f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 0.0f);
}

}  // namespace
}  // namespace Modules::Game::BaseZone::Components
