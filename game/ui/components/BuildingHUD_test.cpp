/*
 * Builds a small object tree by hand, wires it to a display and checks what the setters leave in
 * the controls, then makes similar calls on a display with nothing wired.
 */
#include "game/ui/components/BuildingHUD.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace Modules::Game::UI::Components {
namespace {

TEST(BuildingHUD, ShowsLevelAndAmountAndSwapsTheGroupsWithTheLock) {
    Engine::World world;
    auto& object = world.CreateObject("HUD");
    auto& unlocked = world.CreateObject("Unlocked", &object);
    auto& locked = world.CreateObject("Locked", &object);
    auto& level = world.CreateObject("Level", &unlocked).AddComponent<Engine::Text>();
    auto& amount = world.CreateObject("Amount", &unlocked).AddComponent<Engine::Text>();
    auto& hud = object.AddComponent<BuildingHUD>();
    hud.rectTransformUnlocked.Set(&unlocked);
    hud.rectTransformLocked.Set(&locked);
    hud.textLevel.Set(&level);
    hud.textCurrencyAmount.Set(&amount);

    // Both lock states are tried, so each group is seen switched on and switched off.
    hud.SetIsUnlocked(false);
    EXPECT_FALSE(unlocked.activeSelf());
    EXPECT_TRUE(locked.activeSelf());
    hud.SetIsUnlocked(true);
    EXPECT_TRUE(unlocked.activeSelf());
    EXPECT_FALSE(locked.activeSelf());
    hud.SetLevel(12);
    // 1234 comes out in thousands with two decimals, while the level is written as a plain
    // integer.
    hud.SetCurrencyAmount(1234);
    EXPECT_EQ(level.text, "12");
    EXPECT_EQ(amount.text, "1.23 k");
    hud.SetCurrencyIcon(Engine::AssetRef<Engine::Sprite>("honey"));  // no icon wired: nothing to set

    // A display without its controls takes every setter quietly.
    auto& bare = world.CreateObject("Bare").AddComponent<BuildingHUD>();
    bare.SetIsUnlocked(true);
    bare.SetLevel(1);
    bare.SetCurrencyAmount(5);
    // Still 12 from the first display: SetLevel(1) on the bare one reached no text.
    EXPECT_EQ(level.text, "12");
}

}  // namespace
}  // namespace Modules::Game::UI::Components
