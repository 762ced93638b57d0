/*
 * Runs a zone mode against a small world with real templates, a zone manager and a camera. The
 * fixture defines zone 2, whose template has a zone at its root, and zone 5, whose template has
 * none, while 99 stays undefined. One test follows a showing and hiding of zone 2 through mode,
 * camera and world; the other takes the two ways in which a showing can fail.
 */
#include "game/zone/components/ZoneGameMode.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/testing/TempContent.h"
#include "game/testing/ServiceWorld.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::Zone::Components {
namespace {

// A zone with fixed bounds, as worker and base zones will compute theirs.
class FieldZone : public ZoneComponent {
public:
    // Differs from the empty rectangle of the base class, so a camera reporting these numbers must
    // have asked the shown zone.
    Engine::Rect GetBounds() const override { return {-10, -20, 20, 40}; }
};
// Registered so that the field template can name it as a component type.
APIARY_REGISTER_COMPONENT(FieldZone);

class TestZoneMode : public ZoneGameMode {
public:
    void Awake() override {
        ZoneGameMode::Awake();
        // The fixture has already switched the camera object off by now, so the search has to
        // include inactive objects.
        zoneCamera_ = world().FindObjectOfType<ZoneCameraComponent>(true);
    }
};

class ZoneGameModeTest : public ::testing::Test {
protected:
    ZoneGameModeTest() {
        content.Write("templates/zones/field.json",
                      R"({ "name": "Field", "components": [ { "type": "FieldZone" } ] })");
        // A template that loads but has no components, so building it succeeds and only the search
        // for a ZoneComponent fails.
        content.Write("templates/zones/empty.json", R"({ "name": "Empty" })");
        auto field = std::make_shared<DataObjects::ZoneDefinition>();
        field->zoneId = 2;
        field->zonePrefab = Engine::AssetRef<Engine::Template>("zones/field");
        Engine::Assets::SetDefinition<DataObjects::ZoneDefinition>("field", field);
        auto broken = std::make_shared<DataObjects::ZoneDefinition>();
        broken->zoneId = 5;
        broken->zonePrefab = Engine::AssetRef<Engine::Template>("zones/empty");
        Engine::Assets::SetDefinition<DataObjects::ZoneDefinition>("broken", broken);
        DataObjects::ZoneDefinitions zones;
        zones.zoneDefinitions = {Engine::AssetRef<DataObjects::ZoneDefinition>("field"),
                                 Engine::AssetRef<DataObjects::ZoneDefinition>("broken")};
        Engine::Assets::SetDefinition("zones", zones);
        game.AddService<Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<DataObjects::ZoneDefinitions>("zones");
        });
        auto& cameraObject = game.world.CreateObject("ZoneCamera");
        cameraObject.AddComponent<Engine::Camera>();
        camera = &cameraObject.AddComponent<ZoneCameraComponent>();
        cameraObject.SetActive(false);
        // Comes last because the mode's Awake looks up both the zone manager and the camera.
        mode = &game.world.CreateObject("WorkerZoneMode").AddComponent<TestZoneMode>();
    }

    // Declared before the world, so the temporary templates are destroyed after it.
    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    ZoneCameraComponent* camera = nullptr;
    TestZoneMode* mode = nullptr;
};

TEST_F(ZoneGameModeTest, ShowBuildsTheZoneAndPointsTheCameraHideTearsItDown) {
    ASSERT_TRUE(mode->ShowZone(2));
    ZoneComponent* zone = mode->zoneComponent();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->zoneId(), 2);
    EXPECT_EQ(camera->zone(), zone);
    EXPECT_TRUE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->GetAreaBounds(), (Engine::Rect{-10, -20, 20, 40}));

    mode->HideZone();
    // Destroyed objects are flushed first, so that the lookup by path below sees the world without
    // them.
    game.world.FlushDestroyed();
    EXPECT_EQ(game.world.Find("/Field"), nullptr);
    EXPECT_EQ(mode->zoneComponent(), nullptr);
    EXPECT_EQ(camera->zone(), nullptr);
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->GetAreaBounds(), Engine::Rect{});
}

TEST_F(ZoneGameModeTest, UndefinedZonesAndTemplatesWithoutAZoneShowNothing) {
    Engine::LogCapture log;
    // Zone 99 has no definition, so CreateZone returns before it reaches the template and its
    // warning.
    EXPECT_FALSE(mode->ShowZone(99));
    // Zone 5 gets as far as a built root, which is then destroyed with one warning.
    EXPECT_FALSE(mode->ShowZone(5));
    game.world.FlushDestroyed();
    EXPECT_EQ(game.world.Find("/Empty"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Zone 5 has no template with a ZoneComponent"), 1);
    EXPECT_FALSE(camera->gameObject().activeSelf());
}

}  // namespace
}  // namespace Modules::Game::Zone::Components
