/*
 * Checks a field pickup through a small running world: its fade and icon, its collection by a tap,
 * and its removal when its record has already gone. The fixture writes templates and registers
 * definitions, then adds the services that refer to them by name, and puts two resource records
 * into zone 2. Each test makes a pickup for one record, steps the world so that it starts, and
 * drives it with injected mouse input. Collect events gather in a list the tests compare with the
 * manager's records.
 */
#include "game/workerzone/components/ResourceComponent.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TempContent.h"
#include "engine/ui/PointerDispatcher.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Components {
namespace {

// A pickup of zone 2 lying in the middle of the view, made from a template the way the shown zone makes
// it: tappable, faded out, and given its ids before it starts.
class ResourceComponentTest : public ::testing::Test {
protected:
    ResourceComponentTest() {
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ] })");
        // The "." references point the pickup at the renderer and tap handler on its own object.
        // The alpha of 0 is where the fade begins, and the blank sprite tells a pickup that kept
        // its picture from one that took a currency's icon.
        content.Write("templates/zones/pickup.json", R"({ "name": "Pickup",
            "components": [
              { "type": "ResourceComponent", "spriteRenderer": ".", "interactable": "." },
              { "type": "SpriteRenderer", "sprite": "pickup_blank", "color": { "r": 1, "g": 1, "b": 1, "a": 0 } },
              { "type": "InteractableComponent" },
              { "type": "CircleCollider2D", "radius": 1 } ] })");
        auto meadow = std::make_shared<DataObjects::WorkerZoneDefinition>();
        meadow->zoneId = 2;
        meadow->currencyId = 1;
        meadow->zonePrefab = Engine::AssetRef<Engine::Template>("zones/meadow");
        // Registered under the base type although the object is a WorkerZoneDefinition, because
        // the zone list below refers to its entries as plain zone definitions. The key must match
        // the "zone2" put into that list.
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2", meadow);
        Zone::DataObjects::ZoneDefinitions zones;
        zones.zoneDefinitions.emplace_back("zone2");
        Engine::Assets::SetDefinition("zones", zones);
        Currency::DataObjects::CurrencyDefinitions currencies;
        currencies.items = {{1, "Honey", Engine::AssetRef<Engine::Sprite>("honey_icon"), 0, -1}};
        Engine::Assets::SetDefinition("currencies", currencies);

        game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<Managers::WorkerZoneManager>("WorkerZones");
        resources = &game.AddService<Managers::ResourceManager>("FieldResources");
        // Copies each event, so the tests can still read it after the pickup is destroyed. The
        // subscription lives as long as the listening member.
        resources->onCollectResource.Add(
            [this](const Events::CollectResourceEvent& e) { collected.push_back(e); }, &listening);

        auto& lying = workerZones->FindWorkZoneDataById(2)->resources;
        lying.timeNextSpawn = std::numeric_limits<std::int32_t>::max();  // no refills while we look
        // Resource 1 is in currency 1, the Honey defined above, so its pickup can find an icon.
        lying.Add({1, 1, {0, 0}});
        lying.Add({2, 9, {0, 0}});  // a currency without a definition

        // The result is dropped: the call is there so that the world has a dispatcher to turn
        // mouse input into taps.
        game.world.System<Engine::PointerDispatcher>();
        game.world.CreateObject("Camera").AddComponent<Engine::Camera>().isMain = true;
    }

    ResourceComponent& Make(std::int32_t resourceId) {
        auto* pickup = Engine::Instantiate(game.world, "zones/pickup")->GetComponent<ResourceComponent>();
        // The ids are set between instantiation and the first step, so they are in place when
        // Start runs. Callers must step the world before they look at the picture or tap.
        pickup->zoneId = 2;
        pickup->resourceId = resourceId;
        return *pickup;
    }

    // Press and release go into separate steps, so the dispatcher sees the button down in one
    // frame and up in the next. A tap therefore also moves the world on by 0.1 seconds.
    void Tap() {
        input.InjectMouseMove(centre);
        input.InjectMouseButton(Engine::Input::kLeftButton, true, centre);
        game.world.Step(0.05f);
        input.InjectMouseButton(Engine::Input::kLeftButton, false, centre);
        game.world.Step(0.05f);
    }

    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    // Initialised from the world, so it has to be declared after game.
    Engine::Input& input = game.world.System<Engine::Input>();
    Managers::WorkerZoneManager* workerZones = nullptr;
    Managers::ResourceManager* resources = nullptr;
    std::vector<Events::CollectResourceEvent> collected;
    const Engine::Vec2 centre{540, 960};
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(ResourceComponentTest, APickupFadesInShowingItsCurrencysIcon) {
    ResourceComponent& pickup = Make(1);
    const Engine::SpriteRenderer& sprite = *pickup.spriteRenderer.Get();
    // One second is half of the two-second fade, so alpha must lie strictly between 0 and 1. The
    // further 1.1 seconds pass the end, where alpha must be exactly 1.
    game.world.StepSeconds(1, 0.05f);
    EXPECT_EQ(sprite.sprite.name, "honey_icon");
    EXPECT_GT(sprite.color.a, 0);
    EXPECT_LT(sprite.color.a, 1);
    game.world.StepSeconds(1.1f, 0.05f);
    EXPECT_EQ(sprite.color.a, 1);

    // Without a currency definition it keeps the sprite it was made with.
    ResourceComponent& odd = Make(2);
    game.world.Step(0.05f);
    EXPECT_EQ(odd.spriteRenderer.Get()->sprite.name, "pickup_blank");
}

TEST_F(ResourceComponentTest, ATapCollectsThePickupOnceAndTakesItOffTheMap) {
    ResourceComponent& pickup = Make(1);
    // The weak reference becomes null once the pickup is destroyed; the plain reference must not
    // be used after the tap.
    Engine::Ref<ResourceComponent> alive(&pickup);
    game.world.Step(0.05f);

    Tap();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].zoneId, 2);
    EXPECT_EQ(collected[0].resourceId, 1);
    EXPECT_EQ(collected[0].reward, (Currency::DataObjects::CurrencyAmount{1, 100}));
    EXPECT_EQ(resources->FindResourceData(2, 1), nullptr);
    EXPECT_EQ(alive.Get(), nullptr);

    // Tapping the same place again finds nothing there.
    Tap();
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(ResourceComponentTest, APickupWhoseRecordIsGoneStillLeavesWhenTapped) {
    ResourceComponent& pickup = Make(1);
    Engine::Ref<ResourceComponent> alive(&pickup);
    game.world.Step(0.05f);
    resources->CollectResource(2, 1);  // collected elsewhere meanwhile
    // Drops what the direct call reported, so that the check below sees events from the tap alone.
    collected.clear();

    Tap();
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_NE(resources->FindResourceData(2, 2), nullptr);  // the other record is untouched
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Components
