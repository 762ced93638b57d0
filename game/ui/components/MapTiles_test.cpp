/*
 * Exercises the parts of a map in a live world: the extent of a group of tiles, tapping on an
 * object, and picking a sprite by index. The tile and tap tests assemble their main objects
 * detached and adopt them afterwards, so that Awake finds children and references in place. Taps
 * are injected as mouse input and handled by stepping the world, so they reach the component
 * through the engine and not by direct calls.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/PointerDispatcher.h"
#include "game/ui/components/InteractableComponent.h"
#include "game/ui/components/SpriteArrayRenderer.h"
#include "game/ui/components/TileComponent.h"

namespace Modules::Game::UI::Components {
namespace {

// The expected bounds rest on this size: a tile at (0, 0) covers x from -1 to 1 and y from -0.5 to
// 0.5.
void AddTileSprite() {
    Engine::Sprite tile;  // 2 x 1 units, pivot in the middle
    tile.name = "test_tile";
    tile.width = 200;
    tile.height = 100;
    Engine::Assets::AddSprite(tile);
}

TEST(TileGroup, BoundsHoldEveryTileAndAnEmptyGroupHasNone) {
    AddTileSprite();
    Engine::World world;
    auto detached = world.CreateDetached("Tiles");
    detached->AddComponent<TileGroupComponent>();
    for (Engine::Vec3 at : {Engine::Vec3{0, 0, 0}, Engine::Vec3{4, -3, 0}}) {
        auto tile = world.CreateDetached("Tile");
        tile->transform().SetLocalPosition(at);
        tile->AddComponent<Engine::SpriteRenderer>().sprite = Engine::AssetRef<Engine::Sprite>("test_tile");
        tile->AddComponent<TileComponent>();
        world.Adopt(std::move(tile), detached.get());
    }
    auto bare = world.CreateDetached("Bare");
    bare->AddComponent<TileComponent>();
    world.Adopt(std::move(bare), detached.get());
    // Adopting the finished tree wakes the group, which gathers its tiles just once, so the
    // children have to be attached before this.
    auto& group = *world.Adopt(std::move(detached), nullptr).GetComponent<TileGroupComponent>();

    // The tile without a renderer is listed too. The two sprites span x from -1 to 5 and y from
    // -3.5 to 0.5, which gives the 6 by 4 rectangle below.
    EXPECT_EQ(group.tiles().size(), 3u);
    // The tile without a sprite counts as the empty rectangle at the origin, inside the others anyway.
    EXPECT_EQ(group.bounds(), (Engine::Rect{-1, -3.5f, 6, 4}));
    EXPECT_EQ(world.CreateObject("Empty").AddComponent<TileGroupComponent>().bounds(), Engine::Rect{});
}

// A tappable object under a main camera. Its model starts at scale 2, so a return to the recorded
// scale can be told from a reset to 1.
class InteractableTest : public ::testing::Test {
protected:
    InteractableTest() {
        world.System<Engine::PointerDispatcher>();
        world.CreateObject("Camera").AddComponent<Engine::Camera>().isMain = true;
        // Built detached so the interactable wakes with its model wired, as from a template.
        auto building = world.CreateDetached("Generator");
        building->AddComponent<Engine::BoxCollider2D>().size = {2, 2};
        auto modelObject = world.CreateDetached("Model");
        modelObject->transform().SetLocalScale({2, 2, 2});
        model = &world.Adopt(std::move(modelObject), building.get());
        interactable = &building->AddComponent<InteractableComponent>();
        interactable->model.Set(model);
        world.Adopt(std::move(building), nullptr);
        interactable->onInteraction.Add([this] { ++interactions; }, &listening);
        interactable->onPointerUp.Add([this] { ++ups; }, &listening);
    }

    // Steps once after injecting, so the press is handled before the test looks at the result.
    void Press(Engine::Vec2 at) {
        input.InjectMouseMove(at);
        input.InjectMouseButton(Engine::Input::kLeftButton, true, at);
        world.Step(0.05f);
    }
    void Release(Engine::Vec2 at) {
        input.InjectMouseButton(Engine::Input::kLeftButton, false, at);
        world.Step(0.05f);
    }

    Engine::World world;
    Engine::Input& input = world.System<Engine::Input>();
    InteractableComponent* interactable = nullptr;
    Engine::GameObject* model = nullptr;
    int interactions = 0;
    int ups = 0;
    // A screen point over the object; the slide test uses {540, 100} as one that is off it.
    const Engine::Vec2 centre{540, 960};
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(InteractableTest, APressReleasedOnTheObjectActsOnceAndRestoresTheScale) {
    Press(centre);
    EXPECT_TRUE(interactable->armed());
    // With the default duration of one second, this is long enough for the swell to show and too
    // short for it to finish.
    world.StepSeconds(0.2f, 0.05f);
    EXPECT_GT(model->transform().localScale().x, 2.0f);  // swelling towards 2 x 1.3
    EXPECT_LT(model->transform().localScale().x, 2.6f);
    Release(centre);
    EXPECT_EQ(interactions, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(model->transform().localScale(), (Engine::Vec3{2, 2, 2}));
    // A tween that survived the release would have changed the scale again within this second.
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(model->transform().localScale(), (Engine::Vec3{2, 2, 2}));  // the swell does not resume
}

TEST_F(InteractableTest, SlidingOffRestoresTheScaleAndTriggersNothing) {
    Press(centre);
    world.StepSeconds(0.2f, 0.05f);
    // The button is still held here, so it is leaving the object that disarms it, before the
    // release comes.
    input.InjectMouseMove({540, 100});
    world.Step(0.05f);
    EXPECT_FALSE(interactable->armed());
    EXPECT_EQ(model->transform().localScale(), (Engine::Vec3{2, 2, 2}));
    Release({540, 100});
    EXPECT_EQ(interactions, 0);
}

TEST(SpriteArrayRenderer, IndexClampsToTheList) {
    Engine::World world;
    auto& object = world.CreateObject("Building");
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    auto& array = object.AddComponent<SpriteArrayRenderer>();
    array.SetIndex(3);  // no renderer wired: nothing happens
    EXPECT_TRUE(renderer.sprite.name.empty());
    array.spriteRenderer.Set(&renderer);
    array.SetIndex(3);  // no sprites: nothing happens
    EXPECT_TRUE(renderer.sprite.name.empty());
    for (const char* name : {"l0", "l1", "l2", "l3", "l4"}) array.sprites.emplace_back(name);
    // Five sprites make 0 to 4 the valid range: 7 falls back to 4 and -1 to 0, while both ends and
    // a middle index are used as given.
    const std::pair<int, const char*> cases[] = {{7, "l4"}, {-1, "l0"}, {0, "l0"}, {2, "l2"}, {4, "l4"}};
    for (const auto& [index, name] : cases) {
        array.SetIndex(index);
        EXPECT_EQ(renderer.sprite.name, name) << index;
    }
    EXPECT_EQ(array.Count(), 5);
}

}  // namespace
}  // namespace Modules::Game::UI::Components
