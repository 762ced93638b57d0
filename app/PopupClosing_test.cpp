// The ways out of the shipped popups, tapped as a player taps in the main scene: the close button and the
// dim backdrop close a popup, a tap on its panel leaves it open.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"

namespace {

using Modules::Framework::Services::ServiceContainer;
using Modules::Framework::UI::Popups::PopupManager;

constexpr float kFrame = 1.0f / 60.0f;

class PopupClosing : public ::testing::Test {
protected:
    PopupClosing() : previousRoot_(Engine::Content::Root()) {
        Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
        Engine::Assets::Clear();
        Engine::PreferenceStore::SetCurrent(&store_);
    }
    void LoadMain(int width, int height) {
        world.reset();
        world = std::make_unique<Engine::World>();
        Engine::Screen::Of(*world).SetSize(width, height);
        world->System<Engine::PointerDispatcher>();
        EXPECT_TRUE(world->System<Engine::Scenes>().Load("main"));
        world->StepFrames(2, kFrame);
        popups = ServiceContainer::Get<PopupManager>();
    }
    ~PopupClosing() override {
        world.reset();
        Engine::PreferenceStore::SetCurrent(nullptr);
        Engine::Content::SetRoot(previousRoot_);
        Engine::Assets::Clear();
    }

    Engine::GameObject* Open(const std::function<void(PopupManager&)>& show, const std::string& popupId) {
        show(*popups);
        world->StepSeconds(1, kFrame);  // started, entry animation over
        auto* popup = popups->Find(popupId);
        return popup == nullptr ? nullptr : &popup->gameObject();
    }

    // Presses and releases the mouse at a screen point, one frame each, then lets any exit animation end.
    void TapAt(Engine::Vec2 point) {
        auto& input = world->System<Engine::Input>();
        input.InjectMouseButton(Engine::Input::kLeftButton, true, point);
        world->Step(kFrame);
        input.InjectMouseButton(Engine::Input::kLeftButton, false, point);
        world->Step(kFrame);
        world->StepSeconds(1, kFrame);
    }

    Engine::Rect RectOf(Engine::GameObject& popup, const char* path) {
        const Engine::GameObject* object = popup.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object == nullptr ? Engine::Rect{}
                                 : object->GetComponent<Engine::RectTransform>()->screenRect();
    }

    std::string HitAt(Engine::Vec2 point) {
        const Engine::GameObject* hit = world->System<Engine::PointerDispatcher>().RaycastUI(point);
        return hit == nullptr ? "" : hit->Path();
    }

    Engine::LogCapture quiet;
    Engine::MemoryPreferenceStore store_;
    std::filesystem::path previousRoot_;
    std::unique_ptr<Engine::World> world;
    PopupManager* popups = nullptr;
};

// On the reference screen and on a landscape window, where the backdrop must stretch to the screen's corners.
TEST_F(PopupClosing, TheCloseButtonAndTheBackdropCloseAPopupItsPanelDoesNot) {
    const Modules::Game::WorldMap::UI::Popups::UnlockZone::ShowUnlockZonePopupArgs zone3(3);
    struct Case {
        const char* popupId;
        std::function<void(PopupManager&)> show;
    };
    const Case cases[] = {
        {"settings", [](PopupManager& p) { p.Show("settings"); }},
        {"unlock_zone", [&](PopupManager& p) { p.Show("unlock_zone", &zone3); }},
    };
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.popupId) + " on " + std::to_string(width) + " x " +
                         std::to_string(height));
            LoadMain(width, height);
            ASSERT_NE(popups, nullptr);
            Engine::GameObject* popup = Open(c.show, c.popupId);
            ASSERT_NE(popup, nullptr);
            const std::string root = popup->Path();
            // The panel is the skin's nine-slice picture, read from the template as such.
            const auto* panelImage = popup->Find("Wrapper")->GetComponent<Engine::Image>();
            ASSERT_NE(panelImage, nullptr);
            EXPECT_EQ(panelImage->sprite.name, "ui_panel_normal_0");
            EXPECT_EQ(panelImage->type, Engine::Image::Type::Sliced);
            const Engine::Rect close = RectOf(*popup, "Wrapper/Close");
            EXPECT_EQ(HitAt(close.Center()), root + "/Wrapper/Close");
            TapAt(close.Center());
            EXPECT_FALSE(popups->IsVisible(c.popupId)) << "the close button left it open";

            popup = Open(c.show, c.popupId);
            ASSERT_NE(popup, nullptr);
            const Engine::Rect panel = RectOf(*popup, "Wrapper");
            // Beside the panel, halfway to the screen's left edge, and in the screen's corner: only the
            // backdrop.
            EXPECT_EQ(HitAt({4, 4}), popup->Path() + "/Backdrop");
            const Engine::Vec2 outside{panel.x / 2, panel.Center().y};
            EXPECT_EQ(HitAt(outside), popup->Path() + "/Backdrop");
            TapAt(outside);
            EXPECT_FALSE(popups->IsVisible(c.popupId)) << "a tap on the backdrop left it open";

            popup = Open(c.show, c.popupId);
            ASSERT_NE(popup, nullptr);
            // On the panel's left margin, clear of its rows and buttons.
            const Engine::Rect inside = RectOf(*popup, "Wrapper");
            const Engine::Vec2 margin{inside.x + 20, inside.Center().y};
            EXPECT_EQ(HitAt(margin), popup->Path() + "/Wrapper");
            TapAt(margin);
            EXPECT_TRUE(popups->IsVisible(c.popupId)) << "a tap on the panel closed it";
            popups->HideAll();
            world->StepSeconds(1, kFrame);
            EXPECT_FALSE(popups->IsAnyPopupVisible());
        }
}

}  // namespace
