#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/screens/ScreenBehaviour.h"
#include "framework/ui/widgets/SubmitButton.h"
#include "game/basezone/ui/BaseZoneHeaderBar.h"
#include "game/basezone/ui/BuildButton.h"
#include "game/particles/ResourceParticleSystem.h"

namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
}

namespace Modules::Game::BaseZone::UI {

// The HUD over a base zone: the header with the player's balances, the way back to the world map and the
// button that opens the list of the zone's buildings. Explored resources fly into the header through its
// particle system and are credited as they land.
class BaseZoneScreen : public Framework::UI::Screens::ScreenBehaviour {
public:
    static constexpr const char* kScreenId = "basezone_screen";
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kHideSeconds = 1.0f;
    static constexpr float kOverlaySeconds = 2.0f;

    Engine::ObjectRef<Engine::RectTransform> overlayFade;
    Engine::ObjectRef<Engine::RectTransform> panelLeft{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::RectTransform> panelCenter;
    Engine::ObjectRef<Engine::RectTransform> panelRight{Engine::kOptionalRef};
    Engine::ObjectRef<BaseZoneHeaderBar> worldMapHeaderBar;
    Engine::ObjectRef<Particles::ResourceParticleSystem> resourceParticleSystem;
    Engine::ObjectRef<BuildButton> buildButton;
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> worldMapButton;
    Engine::Event<> onShowComplete;

    // Puts the header out of view above its resting place.
    void Awake() override;

    void Show(const Framework::UI::Screens::ScreenArgs* args = nullptr) override;

    void UpdateBuildButton();
    void ShowHeader();
    // onComplete runs once the header is out and the screen dark.
    void HideHeader(std::function<void()> onComplete = {});
    void RegisterResourceTargets();

    // Button operations.
    void ShowBuildings();
    void ShowWorldMap();

    // The zone of the last Show with zone arguments; -1 without.
    std::int32_t zoneId() const { return zoneId_; }
    bool headerShown() const { return headerShown_; }
    // A screen point in the coordinates of the particle layer (what its bursts and targets are given in).
    Engine::Vec2 ToParticleLayer(Engine::Vec2 screenPoint) const;

    template <class V>
    void Visit(V& v) {
        ScreenBehaviour::Visit(v);
        v("overlayFade", overlayFade);
        v("panelLeft", panelLeft);
        v("panelCenter", panelCenter);
        v("panelRight", panelRight);
        v("worldMapHeaderBar", worldMapHeaderBar);
        v("resourceParticleSystem", resourceParticleSystem);
        v("buildButton", buildButton);
        v("worldMapButton", worldMapButton);
    }

private:
    void Move(bool in, std::function<void()> onComplete);

    Engine::Ref<Managers::BaseBuildingManager> buildings_;
    Engine::Vec3 resting_{};
    std::int32_t zoneId_ = -1;
    bool headerShown_ = false;
    Engine::Ref<Engine::Tween> move_;
};

}  // namespace Modules::Game::BaseZone::UI
