#include "game/workerzone/components/BaseComponent.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/workerzone/dataobjects/UpgradeBasePopupArgs.h"
#include "game/workerzone/testing/BaseWorld.h"

namespace Modules::Game::WorkerZone::Components {
namespace {

// Stands in for the base popup: remembers the base it was opened for.
class UpgradeBaseProbePopup : public Framework::UI::Popups::PopupBehaviour {
public:
    void Init(const Framework::UI::Popups::PopupArgs* args) override {
        if (const auto* a = dynamic_cast<const DataObjects::UpgradeBasePopupArgs*>(args))
            baseId = a->baseId;
    }
    int baseId = -1;
};
APIARY_REGISTER_COMPONENT(UpgradeBaseProbePopup);

// Zone 2 shown, with the popup manager that knows "upgrade_base".
class BaseComponentTest : public ::testing::Test {
protected:
    BaseComponentTest() {
        world.content.Write("templates/popups/upgrade_base.json",
                            R"({ "components": [ { "type": "UpgradeBaseProbePopup", "popupId": "upgrade_base" } ] })");
        world.StartServices();
        popups = &world.game.AddService<Framework::UI::Popups::PopupManager>(
            "Popups", [](auto& m) { m.prefabs.emplace_back("popups/upgrade_base"); });
        world.game.world.System<Engine::PointerDispatcher>();
        world.game.world.CreateObject("Camera").AddComponent<Engine::Camera>().isMain = true;
    }

    void ShowZone() {
        zone = Engine::Instantiate(world.game.world, "zones/meadow");
        ASSERT_NE(zone, nullptr);
        world.game.world.Step(0.05f);
    }
    BaseComponent& Base(const char* path) const { return *zone->Find(path)->GetComponent<BaseComponent>(); }
    std::string Frame() const { return zone->Find("Hive")->GetComponent<Engine::SpriteRenderer>()->sprite.name; }
    // A finger pressed on the screen point and lifted there.
    void Tap(Engine::Vec2 at) {
        Engine::Input& input = world.game.world.System<Engine::Input>();
        input.InjectMouseMove(at);
        input.InjectMouseButton(Engine::Input::kLeftButton, true, at);
        world.game.world.StepSeconds(0.2f, 0.05f);
        input.InjectMouseButton(Engine::Input::kLeftButton, false, at);
        world.game.world.Step(0.05f);
    }

    Testing::BaseWorld world;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    Engine::GameObject* zone = nullptr;
};

TEST_F(BaseComponentTest, TheBaseShowsItsLevelAndFollowsItsOwnUpgrades) {
    world.Base(2001).level = 2;
    ShowZone();
    EXPECT_EQ(Frame(), "hive_2");
    EXPECT_EQ(Base("Hive").baseData(), &world.Base(2001));
    EXPECT_EQ(Base("Fields/Hive2").baseData(), &world.Base(2002));

    // Another base's upgrade leaves the picture alone; its own shows the new level.
    world.SetBalance(1, 1e6);
    world.bases->UpgradeBase(2002);
    EXPECT_EQ(Frame(), "hive_2");
    world.bases->UpgradeBase(2001);
    EXPECT_EQ(world.Base(2001).level, 3);
    EXPECT_EQ(Frame(), "hive_3");
    // Beyond the last sprite the last one stays.
    world.bases->UpgradeBase(2001);
    EXPECT_EQ(world.Base(2001).level, 4);
    EXPECT_EQ(Frame(), "hive_3");
}

TEST_F(BaseComponentTest, ATapOnTheBaseOpensItsUpgradePopup) {
    ShowZone();
    Engine::LogCapture log;
    // The hive stands at (3, 4) under a camera centred on the origin: find its point on the screen.
    const Engine::Camera* camera = world.game.world.FindObjectOfType<Engine::Camera>();
    const Engine::Vec2 onScreen = camera->WorldToScreenPoint({3, 4, 0}).xy();
    Tap(onScreen);

    ASSERT_EQ(popups->popups().size(), 1u);
    auto* popup = popups->Find<UpgradeBaseProbePopup>("upgrade_base");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->baseId, 2001);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "show unlock or upgrade"), 1);

    // A base without an interactable is only reached through OnInteraction itself.
    popups->HideAll();
    world.game.world.Step(0.05f);
    Base("Fields/Hive2").OnInteraction();
    ASSERT_NE(popups->Find<UpgradeBaseProbePopup>("upgrade_base"), nullptr);
    EXPECT_EQ(popups->Find<UpgradeBaseProbePopup>("upgrade_base")->baseId, 2002);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "show unlock or upgrade"), 2);
}

TEST_F(BaseComponentTest, ADestroyedBaseNoLongerListens) {
    ShowZone();
    world.game.world.Destroy(*zone);
    world.game.world.Step(0.05f);
    EXPECT_EQ(world.bases->onUpgradeBase.Count(), 0u);
    world.SetBalance(1, 1e6);
    world.bases->UpgradeBase(2001);  // must not reach the destroyed component
    EXPECT_EQ(world.Base(2001).level, 2);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Components
