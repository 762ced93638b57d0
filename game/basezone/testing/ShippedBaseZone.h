/*
 * Drives the shipped main scene through base zone 1 by simulated taps. The constructor freezes the
 * clock and looks up the services, Ready tells whether all of them were found, and Enter switches
 * the game mode and fills in the screen and mode pointers. Tests therefore call Ready first, then
 * Enter, and only then tap buildings. World time moves by stepping frames and Unix time by
 * MoveClock, independently of each other.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "framework/ui/widgets/StateButton.h"
#include "game/basezone/components/BaseBuildingComponent.h"
#include "game/basezone/components/BaseZoneGameMode.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/ui/BaseZoneScreen.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::BaseZone::Testing {

// The shipped game in base zone 1, played by taps: the services it uses, the way in, and the buildings of
// the zone by id. The Unix clock stands still at a fixed moment until a test moves it.
class ShippedBaseZone : public Game::Testing::ShippedMainScene {
public:
    static constexpr float kFrame = 0.05f;
    static constexpr std::int64_t kNow = 1'700'000'000;
    static constexpr std::int32_t kZone = 1;
    // Building ids of the shipped content; they differ from the 501 to 504 of the small test
    // world.
    static constexpr std::int32_t kResearch = 1101;
    static constexpr std::int32_t kScoutTower = 1102;
    static constexpr std::int32_t kLaboratory = 1103;
    static constexpr std::int32_t kManagerHouse = 1104;
    static constexpr std::int32_t kHoney = 1;
    static constexpr std::int32_t kRoyalJelly = 3;

    // The base class is constructed first, so the clock is frozen only after its constructor has
    // run, and the lookups below rely on the services it brought up.
    ShippedBaseZone() : ShippedMainScene(kFrame) {
        Engine::UnixClock::Set(kNow);
        using Framework::Services::ServiceContainer;
        modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        screens = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
        popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
        currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
        resources = ServiceContainer::Get<Resources::Managers::ResourceManager>();
        buildings = ServiceContainer::Get<Managers::BaseBuildingManager>();
    }
    // Gives the process-wide clock back, so that later tests don't run on frozen time.
    ~ShippedBaseZone() { Engine::UnixClock::Release(); }

    // A constructor can't return a result, so missing services show up here. Enter uses modes and
    // screens without checking them.
    bool Ready() const {
        return loaded && modes != nullptr && screens != nullptr && popups != nullptr && currencies != nullptr &&
               resources != nullptr && buildings != nullptr;
    }

    // Switches to base zone 1 and waits until the header is in.
    void Enter() {
        // A local passed by address: it lives until Enter returns, which includes the frames
        // stepped below.
        const Zone::DataObjects::ShowZoneGameModeArgs args(kZone);
        modes->SwitchTo("basezone", &args);
        screen = screens->Find<UI::BaseZoneScreen>(UI::BaseZoneScreen::kScreenId);
        ASSERT_NE(screen, nullptr);
        mode = world->FindObjectOfType<Components::BaseZoneGameMode>();
        ASSERT_NE(mode, nullptr);
        // The extra 0.2 s are four frames of 0.05 s beyond the overlay's time, so the check
        // doesn't fall on the very frame where it ends.
        world->StepSeconds(UI::BaseZoneScreen::kOverlaySeconds + 0.2f, kFrame);
        ASSERT_TRUE(screen->headerShown());
    }

    // Searches the world anew on each call, so the result is current; null means that no building
    // has the id.
    Components::BaseBuildingComponent* Building(std::int32_t id) const {
        for (auto* b : world->FindObjectsOfType<Components::BaseBuildingComponent>())
            if (b->baseBuildingId == id)
                return b;
        return nullptr;
    }
    // A finger on the building where the zone camera shows it.
    void TapBuilding(std::int32_t id) {
        auto* building = Building(id);
        ASSERT_NE(building, nullptr) << id;
        // Needs the mode that Enter has set. A failed assertion only leaves this helper, and the
        // calling test goes on unless it checks for fatal failures.
        ASSERT_TRUE(TapInZone(*mode->zoneCamera(), building->gameObject()));
    }
    // A finger on a control; it must be shown to be tapped.
    void Tap(const Engine::Component* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->gameObject().activeInHierarchy()) << control->gameObject().Path();
        ASSERT_TRUE(TapControl(*control));
    }
    // Lets a popup's animation end.
    void Settle(float seconds = 1.0f) { world->StepSeconds(seconds, kFrame); }
    // Moves the Unix clock and lets the periodic refreshes run.
    void MoveClock(std::int64_t seconds) {
        Engine::UnixClock::Advance(seconds);
        // Advancing the clock runs no frames, so 22 frames of 0.05 s follow to let the game notice
        // the new time.
        world->StepSeconds(1.1f, kFrame);
    }

    void SetBalance(std::int32_t currencyId, double amount) {
        // Reaches the target by the difference: from 1000 to 1200 it credits 200, from 1000 to 300
        // it debits 700. An equal amount goes through Debit with 0.
        const double now = currencies->GetAmount(currencyId);
        if (amount > now)
            currencies->Credit(currencyId, amount - now);
        else
            ASSERT_TRUE(currencies->Debit(currencyId, now - amount));
    }

    // A null control counts as not shown, so a false result doesn't tell a missing control from a
    // hidden one.
    static bool Shown(const Engine::Component* control) {
        return control != nullptr && control->gameObject().activeInHierarchy();
    }
    // Looks at the button's own state only; whether it is visible is a matter for Shown.
    static bool Enabled(const Framework::UI::Widgets::StateButton* button) {
        return button != nullptr && button->isEnabled();
    }

    Framework::GameModes::GameModeManager* modes = nullptr;
    Framework::UI::Screens::ScreenManager* screens = nullptr;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Resources::Managers::ResourceManager* resources = nullptr;
    Managers::BaseBuildingManager* buildings = nullptr;
    // Null until Enter has run, unlike the service pointers above, which the constructor fills.
    UI::BaseZoneScreen* screen = nullptr;
    Components::BaseZoneGameMode* mode = nullptr;
};

}  // namespace Modules::Game::BaseZone::Testing
