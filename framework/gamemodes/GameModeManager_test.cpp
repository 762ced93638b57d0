/*
 * Exercises the mode manager with templates written to temporary content and a shared string
 * trace. The tracing modes log their own calls and the fixture's event handlers log into the same
 * list, so one comparison checks both which steps ran and how modes and events interleave. With
 * the fixture, a test makes a manager, steps the world so that Start runs, and then calls it or
 * reads the trace.
 */
#include "framework/gamemodes/GameModeManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/testing/TempContent.h"
#include "framework/gamemodes/LoginScreen.h"

namespace Modules::Framework::GameModes {
namespace {

// Static, so it outlives each test; SetUp clears it, or entries of an earlier test would fail the
// exact comparisons.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

struct ZoneArgs : GameModeArgs {
    int zoneId = 0;
};

class TracingMode : public GameModeBehaviour {
public:
    // -1 stands for an activation without ZoneArgs as well as for no activation yet.
    int lastZone = -1;
    void Init() override {
        GameModeBehaviour::Init();
        Trace().push_back("init " + gameModeId);
    }
    void Activate(const GameModeArgs* args) override {
        GameModeBehaviour::Activate(args);
        // Arguments arrive as the base type: null or another args type casts to null and gives -1,
        // while zone2 gives 2.
        auto* zone = dynamic_cast<const ZoneArgs*>(args);
        lastZone = zone != nullptr ? zone->zoneId : -1;
        Trace().push_back("activate " + gameModeId);
    }
    void Deactivate() override {
        GameModeBehaviour::Deactivate();
        Trace().push_back("deactivate " + gameModeId);
    }
};
APIARY_REGISTER_COMPONENT(TracingMode);

// Adds no behaviour, only a type of its own, so that the typed lookup can tell the zone mode from
// the map mode.
class OtherMode : public TracingMode {};
APIARY_REGISTER_COMPONENT(OtherMode);

// A component that is not a game mode, for the template the manager must refuse.
class Plain : public Engine::Component {};
APIARY_REGISTER_COMPONENT(Plain);

class GameModeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace().clear();
        content.Write("templates/mode_map.json",
                      R"({ "components": [ { "type": "TracingMode", "gameModeId": "worldmap" } ] })");
        content.Write("templates/mode_zone.json",
                      R"({ "components": [ { "type": "OtherMode", "gameModeId": "workerzone" } ] })");
        content.Write("templates/not_a_mode.json", R"({ "components": [ { "type": "Plain" } ] })");
    }

    // The fields can be set after AddComponent because Start reads them only on the next world
    // step. The handlers are all tied to `listening`.
    GameModeManager& MakeManager(const std::string& defaultId) {
        auto& m = world.CreateObject("GameModes").AddComponent<GameModeManager>();
        m.defaultGameModeId = defaultId;
        // The bad template sits in the middle, so creating workerzone after it proves the loop
        // goes on; the order also makes worldmap the first mode the lookups meet.
        m.gameModeTemplates = {Engine::AssetRef<Engine::Template>("mode_map"),
                               Engine::AssetRef<Engine::Template>("not_a_mode"),
                               Engine::AssetRef<Engine::Template>("mode_zone")};
        m.onActivate.Add(
            [](const Events::GameModeActivateEvent& e) { Trace().push_back("onActivate " + e.gameModeId); },
            &listening);
        m.onDeactivate.Add(
            [](const Events::GameModeDeactivateEvent& e) {
                Trace().push_back("onDeactivate " + e.gameModeId);
            },
            &listening);
        m.onChange.Add(
            [](const Events::GameModeChangeEvent& e) {
                Trace().push_back("onChange " + e.gameModeIdPrevious + ">" + e.gameModeIdCurrent);
            },
            &listening);
        return m;
    }

    Engine::Testing::TempContent content;
    Engine::World world;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(GameModeManagerTest, StartCreatesModesSkippingBadTemplatesThenActivatesTheDefault) {
    Engine::LogCapture log;
    auto& manager = MakeManager("worldmap");
    world.Step(0.016f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Missing GameModeBehaviour: not_a_mode"), 1);
    EXPECT_EQ(manager.gameModes().size(), 2u);
    // Both modes are initialised before one is activated; none was active before, so no
    // deactivation appears and the change event has an empty previous id.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"init worldmap", "init workerzone", "activate worldmap",
                                                 "onActivate worldmap", "onChange >worldmap"}));
    ASSERT_NE(manager.FindActiveGameMode(), nullptr);
    EXPECT_EQ(manager.FindActiveGameMode()->gameModeId, "worldmap");
    EXPECT_FALSE(manager.FindById("workerzone")->isActive());
}

TEST_F(GameModeManagerTest, AnUnknownDefaultLeavesEveryModeInactive) {
    auto& manager = MakeManager("legal");
    world.Step(0.016f);
    EXPECT_EQ(manager.FindActiveGameMode(), nullptr);
    // Exists keeps Start from calling SwitchTo, so the trace ends after the two inits, without
    // even an onChange.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"init worldmap", "init workerzone"}));
}

TEST_F(GameModeManagerTest, SwitchOrderAndEvents) {
    auto& manager = MakeManager("worldmap");
    world.Step(0.016f);
    Trace().clear();

    ZoneArgs zone2;
    zone2.zoneId = 2;
    manager.SwitchTo("workerzone", &zone2);
    // The old mode is deactivated and announced before the new one is activated; onChange comes
    // last with both ids.
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"deactivate worldmap", "onDeactivate worldmap", "activate workerzone",
                                        "onActivate workerzone", "onChange worldmap>workerzone"}));
    auto* zoneMode = dynamic_cast<OtherMode*>(manager.FindById("workerzone"));
    EXPECT_EQ(zoneMode->lastZone, 2);

    // Again to the active mode: activated again with the new arguments, no deactivation, empty previous id.
    Trace().clear();
    ZoneArgs zone3;
    zone3.zoneId = 3;
    manager.SwitchTo("workerzone", &zone3);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"activate workerzone", "onActivate workerzone",
                                                 "onChange >workerzone"}));
    EXPECT_EQ(zoneMode->lastZone, 3);

    // To an id no mode has: the active one goes and nothing replaces it.
    Trace().clear();
    manager.SwitchTo("nowhere");
    EXPECT_EQ(Trace(), (std::vector<std::string>{"deactivate workerzone", "onDeactivate workerzone",
                                                 "onChange workerzone>"}));
    EXPECT_EQ(manager.FindActiveGameMode(), nullptr);
}

TEST_F(GameModeManagerTest, TypedActiveLookupOnlyLooksAtTheFirstActiveMode) {
    auto& manager = MakeManager("worldmap");
    world.Step(0.016f);
    // Two active at once never comes from SwitchTo; forced here to show the lookup takes the first.
    manager.FindById("workerzone")->gameObject().SetActive(true);
    EXPECT_EQ(manager.FindActiveGameMode()->gameModeId, "worldmap");
    // worldmap is a TracingMode but not an OtherMode, so this cast gives null and the next one
    // succeeds.
    EXPECT_EQ(manager.FindActiveGameMode<OtherMode>(), nullptr);
    EXPECT_NE(manager.FindActiveGameMode<TracingMode>(), nullptr);
}

TEST(GameModeManagerLifetime, DestroyDropsEverySubscriber) {
    // The lists go with the manager: nothing its subscribers handed over is kept past its destruction.
    Engine::World world;
    auto& manager = world.CreateObject("GameModes").AddComponent<GameModeManager>();
    const auto held = std::make_shared<int>(0);
    Engine::Subscription listening;
    manager.onActivate.Add([held](const auto&) {}, &listening);
    manager.onChange.Add([held](const auto&) {}, &listening);
    // The local pointer and the copies in two handlers make 3.
    EXPECT_EQ(held.use_count(), 3);
    world.Destroy(manager.gameObject());
    world.FlushDestroyed();
    // `listening` is still alive here, so the fall back to 1 comes from the manager's destruction,
    // not from the subscription ending.
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(GameModeManagerTest, LoginScreenPlaysIntoTheMainModeOnlyWhenAManagerExists) {
    auto& lonely = world.CreateObject("Login").AddComponent<LoginScreen>();
    world.Step(0.016f);
    lonely.Play();  // no manager in the scene: nothing happens

    content.Write("templates/mode_main.json",
                  R"({ "components": [ { "type": "TracingMode", "gameModeId": "main" } ] })");
    auto& manager = MakeManager("worldmap");
    // Added before the step in which Start creates the modes; a later addition would not be picked
    // up.
    manager.gameModeTemplates.emplace_back("mode_main");
    // A second screen is needed: the first looked for a manager in its Start, found none and does
    // not look again.
    auto& login = world.CreateObject("Login2").AddComponent<LoginScreen>();
    world.Step(0.016f);
    login.Play();
    EXPECT_EQ(manager.FindActiveGameMode()->gameModeId, "main");
}

}  // namespace
}  // namespace Modules::Framework::GameModes
