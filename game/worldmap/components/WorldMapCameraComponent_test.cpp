#include "game/worldmap/components/WorldMapCameraComponent.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TempContent.h"

namespace Modules::Game::WorldMap::Components {
namespace {

TEST(WorldMapCamera, KeepsTheViewOnTheMapPicture) {
    Engine::Testing::TempContent content;
    // A 4000 x 3000 picture at 100 pixels per unit: 40 x 30 units around the map's origin.
    Engine::Sprite picture;
    picture.name = "worldmap";
    picture.width = 4000;
    picture.height = 3000;
    Engine::Assets::AddSprite(picture);
    Engine::World world;
    auto& map = world.CreateObject("WorldMap");
    map.transform().SetPosition({5, 0, 0});
    map.AddComponent<Engine::SpriteRenderer>().sprite = Engine::AssetRef<Engine::Sprite>("worldmap");
    auto& component = map.AddComponent<WorldMapComponent>();
    EXPECT_EQ(component.bounds(), (Engine::Rect{-15, -15, 40, 30}));

    auto& cameraObject = world.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographicSize = 5;  // view 5.625 x 10 on the 1080 x 1920 screen
    auto& free = cameraObject.AddComponent<WorldMapCameraComponent>();
    EXPECT_EQ(free.GetAreaBounds(), component.bounds());
    free.SetPosition({100, -100});
    world.Step(0.016f);
    EXPECT_NEAR(free.position().x, 25 - 2.8125f, 1e-4f);
    EXPECT_NEAR(free.position().y, -15 + 5, 1e-4f);

    // Without a map there is no area to speak of.
    Engine::World empty;
    auto& lost = empty.CreateObject("Camera");
    lost.AddComponent<Engine::Camera>();
    EXPECT_EQ(lost.AddComponent<WorldMapCameraComponent>().GetAreaBounds(), Engine::Rect{});
}

}  // namespace
}  // namespace Modules::Game::WorldMap::Components
