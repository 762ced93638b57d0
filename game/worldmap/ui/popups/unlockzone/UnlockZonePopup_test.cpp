/*
 * Runs the unlock popup in a test world with the localization, resource, zone and popup managers
 * and the content they load. The fixture sets up the services, and Open shows the popup for a zone
 * and steps a frame before looking it up. One test goes from a zone that cannot be paid for to a
 * bought one, and the other shows the popup with no arguments.
 */
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/widgets/ResourceRequiredItem.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorldMap::UI::Popups::UnlockZone {
namespace {

using Framework::UI::Widgets::ResourceRequiredItem;

// The popup as the game's content authors it, over the game's own zone and resource definitions.
class UnlockZonePopupTest : public ::testing::Test {
protected:
    UnlockZonePopupTest() {
        game.AddService<Framework::Localization::LocalizationManager>("Localization", [](auto& m) {
            m.localizationCollections = {
                Engine::AssetRef<Framework::Localization::LocalizationCollection>("loca/english")};
        });
        resources = &game.AddService<Resources::Managers::ResourceManager>("Resources", [](auto& m) {
            m.resourceDefinitions =
                Engine::AssetRef<Resources::DataObjects::ResourceDefinitions>("resources");
        });
        zones = &game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        popups = &game.AddService<Framework::UI::Popups::PopupManager>("Popups", [](auto& m) {
            m.prefabs = {Engine::AssetRef<Engine::Template>("popups/unlock_zone")};
        });
        // One frame passes after the last service is added and before a test body runs.
        game.world.Step(0.016f);
    }

    // The popup needs a frame to show, so it is looked up after the step. The arguments stay in
    // scope until then, which keeps the pointer given to Show valid during that frame.
    UnlockZonePopup* Open(int zoneId) {
        const ShowUnlockZonePopupArgs args(zoneId);
        popups->Show("unlock_zone", &args);
        game.world.Step(0.016f);
        return popups->Find<UnlockZonePopup>("unlock_zone");
    }

    Testing::ServiceWorld game;
    // Set in the constructor from the references AddService returns; the fixture does not own
    // these managers.
    Resources::Managers::ResourceManager* resources = nullptr;
    Zone::Managers::ZoneManager* zones = nullptr;
    Framework::UI::Popups::PopupManager* popups = nullptr;
};

TEST_F(UnlockZonePopupTest, ShowsOneRowPerRequiredResourceAndUnlocksOnlyWhenAffordable) {
    // Must exist before Open, because Init writes the awaited line while it fills the popup.
    Engine::LogCapture log;
    UnlockZonePopup* popup = Open(4);  // 60 pollen and 15 propolis
    ASSERT_NE(popup, nullptr);
    const auto rows = popup->gameObject().GetComponentsInChildren<ResourceRequiredItem>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->label(), "Pollen");
    EXPECT_EQ(rows[0]->amountRequired(), 60);
    EXPECT_EQ(rows[1]->label(), "Propolis");
    // Nothing has been credited yet, so the zone cannot be paid for and the button must be off.
    EXPECT_EQ(rows[1]->amount(), 0);
    EXPECT_FALSE(popup->buttonUnlock->isEnabled());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "zone definition 4"));

    popup->buttonUnlock->HandleClick();  // a disabled button does nothing
    EXPECT_FALSE(zones->IsZoneUnlocked(4));
    popups->HideAll();
    // Gives the hiding a second of stepped time to finish before visibility is checked.
    game.world.StepSeconds(1, 0.05f);
    EXPECT_FALSE(popups->IsVisible("unlock_zone"));

    // Built anew: the rows show the balances of this showing.
    resources->Credit(1, 70);
    // Exactly the 15 propolis required, so this also checks that a balance equal to the price is
    // enough.
    resources->Credit(2, 15);
    popup = Open(4);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().GetComponentsInChildren<ResourceRequiredItem>()[0]->amount(), 70);
    ASSERT_TRUE(popup->buttonUnlock->isEnabled());
    popup->buttonUnlock->HandleClick();
    EXPECT_TRUE(zones->IsZoneUnlocked(4));
    // The price is taken from both balances: 70 - 60 leaves 10 pollen, and 15 - 15 leaves no
    // propolis.
    EXPECT_EQ(resources->GetAmount(1), 10);
    EXPECT_EQ(resources->GetAmount(2), 0);
    // No HideAll is needed this time, since Unlock hides the popup itself.
    game.world.StepSeconds(1, 0.05f);
    EXPECT_FALSE(popups->IsVisible("unlock_zone"));
}

TEST_F(UnlockZonePopupTest, WithoutItsArgumentsThePopupStaysEmpty) {
    // With no arguments, Init returns before it stores an id or builds a row.
    popups->Show("unlock_zone");
    game.world.Step(0.016f);
    auto* popup = popups->Find<UnlockZonePopup>("unlock_zone");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->zoneId().has_value());
    EXPECT_TRUE(popup->gameObject().GetComponentsInChildren<ResourceRequiredItem>().empty());
}

}  // namespace
}  // namespace Modules::Game::WorldMap::UI::Popups::UnlockZone
