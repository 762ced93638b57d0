/*
 * Drives the worker-zone game mode in a small test world and checks what appears and what goes
 * away. The fixture writes templates to temporary content, registers two zones and a worker
 * definition, adds the services, and then creates an inactive camera and the mode. A test passes
 * zone args to Activate and reads the result from three places: the zone component in the world,
 * the camera, and the zone ids recorded by the test screen. Deactivate, or a second Activate, has
 * to clear away the zone shown before.
 */
#include "game/workerzone/components/WorkerZoneGameMode.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/testing/TempContent.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/components/WorkerComponent.h"
#include "game/workerzone/components/WorkerZoneCameraComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/dataobjects/WorkerZoneScreenArgs.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Components {
namespace {

using DataObjects::WorkerZoneDefinition;
using Zone::DataObjects::ShowZoneGameModeArgs;

// Stands in for the worker-zone screen: remembers which zone it was shown for.
class ZoneRecordingScreen : public Framework::UI::Screens::ScreenBehaviour {
public:
    void Show(const Framework::UI::Screens::ScreenArgs* args) override {
        ScreenBehaviour::Show(args);
        // Casting a null pointer gives null, so missing args and args of another type are both
        // recorded as -1 and cannot pass for zone 2 or 3.
        const auto* zoneArgs = dynamic_cast<const DataObjects::WorkerZoneScreenArgs*>(args);
        shownZoneIds.push_back(zoneArgs != nullptr ? zoneArgs->zoneId : -1);
    }
    std::vector<std::int32_t> shownZoneIds;
};
APIARY_REGISTER_COMPONENT(ZoneRecordingScreen);

class WorkerZoneGameModeTest : public ::testing::Test {
protected:
    WorkerZoneGameModeTest() {
        content.Write("templates/screens/workerzone.json",
                      R"({ "name": "WorkerZoneScreen",
                           "components": [ { "type": "ZoneRecordingScreen", "screenId": "workerzone_screen" } ] })");
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [ { "name": "Hive", "position": [3, 4],
                            "components": [ { "type": "BaseComponent", "baseId": 2001 } ] } ] })");
        content.Write("templates/zones/bee.json",
                      R"({ "name": "Bee", "components": [ { "type": "WorkerComponent" } ] })");
        // Both zones use the same prefab and so look alike once built; only the zone id tells
        // which of them is in the world.
        for (int id : {2, 3}) {
            auto zone = std::make_shared<WorkerZoneDefinition>();
            zone->zoneId = id;
            zone->zonePrefab = Engine::AssetRef<Engine::Template>("zones/meadow");
            Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone" + std::to_string(id),
                                                                             zone);
        }
        Zone::DataObjects::ZoneDefinitions zones;
        zones.zoneDefinitions = {Engine::AssetRef<Zone::DataObjects::ZoneDefinition>("zone2"),
                                 Engine::AssetRef<Zone::DataObjects::ZoneDefinition>("zone3")};
        Engine::Assets::SetDefinition("zones", zones);
        DataObjects::WorkerDefinitions workers;
        workers.workerDefinitions.resize(1);
        workers.workerDefinitions[0].workerType = 2;
        workers.workerDefinitions[0].workerPrefab = Engine::AssetRef<Engine::Template>("zones/bee");
        Engine::Assets::SetDefinition("workers", workers);

        screens = &game.AddService<Framework::UI::Screens::ScreenManager>("Screens", [](auto& m) {
            m.prefabs = {Engine::AssetRef<Engine::Template>("screens/workerzone")};
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<Managers::WorkerZoneManager>("WorkerZones");
        game.AddService<Managers::WorkerManager>("Workers", [](auto& m) {
            m.workerDefinitions = Engine::AssetRef<DataObjects::WorkerDefinitions>("workers");
        });
        game.AddService<Managers::ResourceManager>("FieldResources");

        auto& cameraObject = game.world.CreateObject("ZoneCamera");
        cameraObject.AddComponent<Engine::Camera>();
        camera = &cameraObject.AddComponent<WorkerZoneCameraComponent>();
        // Starts switched off, so a test that finds it active knows that Activate turned it on.
        cameraObject.SetActive(false);
        mode = &game.world.CreateObject("WorkerZoneGameMode").AddComponent<WorkerZoneGameMode>();
        mode->Init();
    }

    // Looked up at each call instead of kept, because there is no screen to find until a zone has
    // been shown.
    ZoneRecordingScreen* screen() const { return screens->Find<ZoneRecordingScreen>("workerzone_screen"); }
    // Ids come in the order the world returns the components, and tests compare the whole vector,
    // so order counts as well as content.
    std::vector<std::int32_t> ShownWorkerIds() const {
        std::vector<std::int32_t> ids;
        for (const WorkerComponent* w : game.world.FindObjectsOfType<WorkerComponent>())
            ids.push_back(w->workerId);
        return ids;
    }

    // Declared before the world so that it is destroyed after it: members are destroyed in reverse
    // order, and the templates outlast the objects built from them.
    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    Framework::UI::Screens::ScreenManager* screens = nullptr;
    Managers::WorkerZoneManager* workerZones = nullptr;
    WorkerZoneCameraComponent* camera = nullptr;
    WorkerZoneGameMode* mode = nullptr;
};

TEST_F(WorkerZoneGameModeTest, ShowingAZoneBuildsItPutsTheCameraOnTheBaseAndShowsTheScreen) {
    EXPECT_EQ(mode->gameModeId, "workerzone");
    const ShowZoneGameModeArgs args(2);
    mode->Activate(&args);

    EXPECT_TRUE(mode->isActive());
    WorkerZoneComponent* zone = mode->GetWorkerZoneComponent();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->zoneId(), 2);
    EXPECT_EQ(mode->zoneCamera(), camera);
    EXPECT_EQ(camera->zone(), zone);
    EXPECT_TRUE(camera->gameObject().activeSelf());
    // The zone template places its Hive child, which carries the base, at (3, 4); the camera must
    // start there and not at the zone's origin.
    EXPECT_EQ(camera->position(), (Engine::Vec2{3, 4}));
    EXPECT_FALSE(camera->IsDragging());
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(screen()->gameObject().activeSelf());
    EXPECT_EQ(screen()->shownZoneIds, (std::vector<std::int32_t>{2}));

    mode->Deactivate();
    game.world.FlushDestroyed();
    EXPECT_FALSE(mode->isActive());
    EXPECT_EQ(mode->GetWorkerZoneComponent(), nullptr);
    EXPECT_TRUE(game.world.FindObjectsOfType<WorkerZoneComponent>(true).empty());
    EXPECT_EQ(camera->zone(), nullptr);
    EXPECT_FALSE(camera->gameObject().activeSelf());
}

TEST_F(WorkerZoneGameModeTest, WithoutAZoneToShowTheModeShowsNothing) {
    Engine::LogCapture log;
    const Framework::GameModes::GameModeArgs plain;
    // Three ways to have no zone: args of the wrong kind, no args, and an id that is not in the
    // list of zones 2 and 3. After all three the mode still counts as active but has built
    // nothing.
    mode->Activate(&plain);
    mode->Activate(nullptr);
    const ShowZoneGameModeArgs unknown(7);
    mode->Activate(&unknown);
    EXPECT_TRUE(mode->isActive());
    EXPECT_EQ(mode->zoneComponent(), nullptr);
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(WorkerZoneGameModeTest, LeavingAndComingBackBringsTheSavedWorkersBackWithTheirLoads) {
    // The record is held across both visits, so the loads read at the end come from the same saved
    // data that was filled here: 12.5 for worker 1 and 3 for worker 2.
    DataObjects::WorkerZoneData* record = workerZones->FindWorkZoneDataById(2);
    record->workers.Add({1, 0, 2, 12.5});
    record->workers.Add({2, 0, 2, 3});
    const ShowZoneGameModeArgs args(2);
    // The second round repeats the first from the state it left, so a worker lost or duplicated on
    // leaving makes the id list differ from 1, 2.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        mode->Activate(&args);
        game.world.Step(0.02f);
        EXPECT_EQ(ShownWorkerIds(), (std::vector<std::int32_t>{1, 2}));
        mode->Deactivate();
        game.world.Step(0.02f);
        EXPECT_TRUE(ShownWorkerIds().empty());
    }
    EXPECT_EQ(record->workers.FindById(1)->load, 12.5);
    EXPECT_EQ(record->workers.FindById(2)->load, 3);
    // Two entries in one list also mean that the same screen object served both visits; a new one
    // would have recorded only its own call.
    EXPECT_EQ(screen()->shownZoneIds, (std::vector<std::int32_t>{2, 2}));
}

TEST_F(WorkerZoneGameModeTest, SwitchingZonesWhileShownReplacesTheZoneInsteadOfAddingOne) {
    // Only zone 2 gets a worker, so any worker seen after the switch is left over from it.
    workerZones->FindWorkZoneDataById(2)->workers.Add({1, 0, 2, 0});
    const ShowZoneGameModeArgs meadow(2);
    const ShowZoneGameModeArgs heath(3);
    // No Deactivate in between: the second call has to remove zone 2 by itself.
    mode->Activate(&meadow);
    mode->Activate(&heath);
    game.world.Step(0.02f);
    const auto shown = game.world.FindObjectsOfType<WorkerZoneComponent>(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->zoneId(), 3);
    EXPECT_EQ(mode->GetWorkerZoneComponent(), shown[0]);
    EXPECT_EQ(camera->zone(), shown[0]);
    EXPECT_TRUE(camera->gameObject().activeSelf());
    EXPECT_TRUE(ShownWorkerIds().empty());  // zone 2's worker left with zone 2
    EXPECT_EQ(screen()->shownZoneIds, (std::vector<std::int32_t>{2, 3}));
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Components
