/*
 * Checks what a monument draws against real managers, a zone template written for the test and a
 * stepped clock. The fixture writes the content and registers the definitions before adding the
 * services, and Show then builds the zone. Upgrades go through the manager, so its event drives
 * the component as in play. Whether a zone camera exists decides between the immediate and the
 * delayed reveal, so only the tests about the delay create one.
 */
#include "game/workerzone/components/MonumentComponent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TempContent.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/ui/components/InteractableComponent.h"
#include "game/ui/components/SpriteArrayRenderer.h"
#include "game/workerzone/components/WorkerZoneCameraComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/managers/BuildingManager.h"
#include "game/workerzone/managers/MonumentManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Components {
namespace {

// Zone 2 as shown: a stone built at level 1 and a second stone's empty site at the origin, each drawing
// its level from the sprites "site", "stone1", "stone2", "stone3".
class MonumentComponentTest : public ::testing::Test {
protected:
    MonumentComponentTest() {
        // One text serves both monuments, with {ID} and {LEVEL} as placeholders. The "."
        // references point at the monument's own object, while the picture is drawn by its child
        // "Model".
        const std::string monument = R"("components": [
              { "type": "MonumentComponent", "monumentId": {ID}, "monumentType": 241, "initialLevel": {LEVEL},
                "spriteArrayRenderer": ".", "interactable": "." },
              { "type": "SpriteArrayRenderer", "sprites": [ "site", "stone1", "stone2", "stone3" ], "spriteRenderer": "Model" },
              { "type": "InteractableComponent" } ],
            "children": [ { "name": "Model", "components": [ { "type": "SpriteRenderer" } ] } ])";
        auto with = [&](const char* id, const char* level) {
            std::string s = monument;
            // 4 and 7 are the lengths of "{ID}" and "{LEVEL}"; a renamed placeholder needs its
            // number changed too. Each occurs once, and only the first match is replaced.
            s.replace(s.find("{ID}"), 4, id);
            s.replace(s.find("{LEVEL}"), 7, level);
            return s;
        };
        // "Built" stands away from the origin; "Site" gives no position.
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [
              { "name": "Built", "position": [30, 10], )" +
                                                         with("2301", "1") + R"( },
              { "name": "Site", )" + with("2302", "0") + R"( } ] })");
        // Three levels, matching the three stone sprites; frame 0 is left for the unbuilt site.
        content.Write("definitions/b/stone.json", R"({ "type": "MonumentDefinition", "buildingType": 241,
            "currencyIdCosts": 1, "levels": [ { "level": 1, "mood": 50, "costs": 100 },
              { "level": 2, "mood": 120, "costs": 300 }, { "level": 3, "mood": 200, "costs": 600 } ] })");
        content.Write("definitions/buildings.json", R"({ "buildingDefinitions": [ "b/stone" ] })");
        auto meadow = std::make_shared<DataObjects::WorkerZoneDefinition>();
        meadow->zoneId = 2;
        meadow->zonePrefab = Engine::AssetRef<Engine::Template>("zones/meadow");
        // A plain pointer that owns nothing: it stays usable because the shared definition is
        // registered on the next line and outlives this constructor.
        definition = meadow.get();
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2", meadow);
        Zone::DataObjects::ZoneDefinitions zones;
        zones.zoneDefinitions.emplace_back("zone2");
        Engine::Assets::SetDefinition("zones", zones);
        Currency::DataObjects::CurrencyDefinitions currencies;
        currencies.items = {{1, "Honey", {}, 10000, -1}};
        Engine::Assets::SetDefinition("currencies", currencies);

        // The services name their definitions by the keys registered above, so a key changed there
        // must change here as well.
        game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        game.AddService<Managers::WorkerZoneManager>("WorkerZones");
        game.AddService<Managers::BuildingManager>("Buildings", [](auto& m) {
            m.buildingDefinitions = Engine::AssetRef<DataObjects::BuildingDefinitions>("buildings");
        });
        monuments = &game.AddService<Managers::MonumentManager>("Monuments");
    }

    void Show() {
        zone = Engine::Instantiate(game.world, "zones/meadow");
        // The zone learns its id before the first step, in which the monuments draw their levels.
        zone->GetComponent<WorkerZoneComponent>()->SetZoneId(definition->zoneId);
        game.world.Step(0.02f);
    }

    MonumentComponent& Monument(std::int32_t id) const {
        for (auto* m : zone->GetComponentsInChildren<MonumentComponent>()) {
            if (m->monumentId == id)
                return *m;
        }
        // Throws instead of returning null, so a wrong id ends the test with a clear message.
        // Needs Show first.
        throw std::logic_error("no such monument");
    }
    static Engine::SpriteRenderer& Model(const MonumentComponent& m) {
        // Both references are set by the fixture's template, hence no null checks.
        return *m.spriteArrayRenderer.Get()->spriteRenderer.Get();
    }
    static std::string Frame(const MonumentComponent& m) { return Model(m).sprite.name; }

    // Declared before game, so it is built first and destroyed last: the written content outlasts
    // the world that uses it.
    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    const DataObjects::WorkerZoneDefinition* definition = nullptr;
    Managers::MonumentManager* monuments = nullptr;
    // Null until Show, and not to be used once a test has destroyed the zone.
    Engine::GameObject* zone = nullptr;
};

TEST_F(MonumentComponentTest, EachMonumentShowsItsSavedLevel) {
    // Changed before Show, so the level must come from the record and not from the template, which
    // says 1.
    monuments->GetMonumentData(2301)->level = 3;
    Show();
    EXPECT_EQ(Frame(Monument(2301)), "stone3");
    EXPECT_EQ(Frame(Monument(2302)), "site");
}

TEST_F(MonumentComponentTest, AnUpgradeShowsAtOnceWhenNothingIsToBeRevealed) {
    Show();
    // From level 1 to 2, so this is not a first build and no camera is looked for.
    monuments->UpgradeMonument(2301);  // to level 2
    EXPECT_EQ(Frame(Monument(2301)), "stone2");
    EXPECT_EQ(Frame(Monument(2302)), "site");

    // Just built, but no zone camera to fly there: shown at once too.
    monuments->UpgradeMonument(2302);
    EXPECT_EQ(Frame(Monument(2302)), "stone1");
}

TEST_F(MonumentComponentTest, AJustBuiltMonumentIsRevealedWhenTheZoneCameraHasArrived) {
    Show();
    // Creating the camera is what turns the next first build into a delayed reveal.
    game.world.CreateObject("ZoneCamera").AddComponent<WorkerZoneCameraComponent>();
    const MonumentComponent& site = Monument(2302);

    monuments->UpgradeMonument(2302);
    EXPECT_EQ(Frame(site), "site");  // the camera flies first
    // Short enough to end within the 0.2 s pause that follows the arrival.
    game.world.StepSeconds(0.15f, 0.05f);
    EXPECT_EQ(Frame(site), "site");  // arrived, waiting a moment
    // 0.45 s after the upgrade: the picture has been swapped and the 0.4 s swelling is still under
    // way.
    game.world.StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(Frame(site), "stone1");
    EXPECT_GT(Model(site).transform().localScale().x, 1.0f);  // swelling towards 1.1
    // At 1.05 s the whole 0.8 s sequence is over, and the model must be back at exactly its normal
    // size.
    game.world.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(Model(site).transform().localScale(), (Engine::Vec3{1, 1, 1}));

    // A later level needs no reveal.
    monuments->UpgradeMonument(2302);
    // Read without a step in between: although the camera is there, level 2 shows at once.
    EXPECT_EQ(Frame(site), "stone2");
}

TEST_F(MonumentComponentTest, AMonumentLeftBeforeTheCameraArrivesIsNotTouched) {
    Show();
    game.world.CreateObject("ZoneCamera").AddComponent<WorkerZoneCameraComponent>();
    monuments->UpgradeMonument(2302);
    game.world.Destroy(*zone);
    // Completes the removal before the clock moves on, so the arrival callback finds its reference
    // to the monument empty.
    game.world.FlushDestroyed();
    game.world.StepSeconds(1, 0.05f);  // the camera arrives with the monument gone
    EXPECT_EQ(monuments->onUpgradeMonument.Count(), 0u);
    monuments->UpgradeMonument(2302);
    // The first upgrade made it level 1; the manager can still raise it to 2 with no monument on
    // the map.
    EXPECT_EQ(monuments->GetMonumentData(2302)->level, 2);
}

TEST_F(MonumentComponentTest, ATapOnlySaysThatThePopupIsWhereMonumentsAreBought) {
    Show();
    // Created after Show, so that the count concerns the tap and not the building of the zone.
    Engine::LogCapture log;
    Monument(2302).interactable.Get()->onInteraction.Raise();
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "show unlock or upgrade"), 1);
    // The level stays 0: a tap buys nothing.
    EXPECT_EQ(monuments->GetMonumentData(2302)->level, 0);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Components
