#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/screens/ScreenBehaviour.h"
#include "framework/ui/widgets/SubmitButton.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/particles/CurrencyParticleSystem.h"
#include "game/workerzone/ui/FooterPanel.h"
#include "game/workerzone/ui/HeaderPanelProduction.h"
#include "game/workerzone/ui/HeaderPanelQueen.h"
#include "game/workerzone/ui/HeaderPanelStats.h"
#include "game/workerzone/ui/ZoneMissionItem.h"

namespace Modules::Game::WorkerZone::Managers {
class WorkerZoneManager;
}
namespace Modules::Game::WorkerZone::Missions::Managers {
class ZoneMissionManager;
}
namespace Modules::Game::Zone::Components {
class ZoneCameraComponent;
}

namespace Modules::Game::WorkerZone::UI {

// The HUD over a worker zone's map: the header with the zone's production, counts and queen, the buttons
// at the right, the booster footer and the current zone mission. Money collected in the zone flies to the
// production panel's icon through its particle system and is credited as it arrives.
class WorkerZoneScreen : public Framework::UI::Screens::ScreenBehaviour {
public:
    static constexpr const char* kScreenId = "workerzone_screen";
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kHideSeconds = 1.0f;
    static constexpr float kOverlayClearSeconds = 2.0f;

    Engine::ObjectRef<Engine::RectTransform> overlayFade;
    Engine::ObjectRef<Engine::RectTransform> panelLeft;
    Engine::ObjectRef<Engine::RectTransform> panelCenter;
    Engine::ObjectRef<Engine::RectTransform> panelRight;
    Engine::ObjectRef<Engine::RectTransform> panelButtonsRight;
    Engine::ObjectRef<Engine::RectTransform> panelFooter;
    Engine::ObjectRef<Engine::RectTransform> panelZoneMissions;
    Engine::AssetRef<Engine::Template> zoneMissionItemPrefab;
    Engine::ObjectRef<HeaderPanelStats> headerPanelStats;
    Engine::ObjectRef<HeaderPanelProduction> headerPanelProduction;
    Engine::ObjectRef<HeaderPanelQueen> headerPanelQueen;
    Engine::ObjectRef<FooterPanel> footerPanel;
    Engine::ObjectRef<Particles::CurrencyParticleSystem> currencyParticleSystem;
    // The buttons of the right column; each runs the operation of its name.
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> buttonWorldMap{Engine::kOptionalRef};
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> buttonCity{Engine::kOptionalRef};
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> buttonMonuments{Engine::kOptionalRef};
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> buttonMoveToBase{Engine::kOptionalRef};
    Engine::Event<> onShowComplete;
    Engine::Event<> onHideComplete;

    // Records where the moving parts rest and puts them off screen.
    void Awake() override;
    // Development keys S (header in) and H (header out); a phone has no keyboard.
    void Update() override;

    void Show(const Framework::UI::Screens::ScreenArgs* args = nullptr) override;
    void Hide() override;

    void ShowHeader();
    // onComplete runs once the header is out.
    void HideHeader(std::function<void()> onComplete = {});
    // True from the end of the header's move in until it starts moving out.
    bool headerShown() const { return headerShown_; }

    void SpawnZoneMission(std::int32_t zoneMissionId);
    void RemoveZoneMissions();
    // The item showing that mission that can still pay its reward, or null.
    ZoneMissionItem* FindZoneMissionItem(std::int32_t zoneMissionId) const;
    void RegisterCurrencyTargets();

    // Button operations.
    void ShowWorldMap();
    // The base zone is always zone 1.
    void ShowCity();
    void ShowMonuments();
    void MoveToBase();

    // The zone of the last Show with zone arguments; -1 before.
    std::int32_t zoneId() const { return zoneId_; }

    // A screen point in the coordinates of the particle layer (what its bursts and targets are given in).
    Engine::Vec2 ToParticleLayer(Engine::Vec2 screenPoint) const;

    template <class V>
    void Visit(V& v) {
        ScreenBehaviour::Visit(v);
        v("overlayFade", overlayFade);
        v("panelLeft", panelLeft);
        v("panelCenter", panelCenter);
        v("panelRight", panelRight);
        v("panelButtonsRight", panelButtonsRight);
        v("panelFooter", panelFooter);
        v("panelZoneMissions", panelZoneMissions);
        v("zoneMissionItemPrefab", zoneMissionItemPrefab);
        v("headerPanelStats", headerPanelStats);
        v("headerPanelProduction", headerPanelProduction);
        v("headerPanelQueen", headerPanelQueen);
        v("footerPanel", footerPanel);
        v("currencyParticleSystem", currencyParticleSystem);
        v("buttonWorldMap", buttonWorldMap);
        v("buttonCity", buttonCity);
        v("buttonMonuments", buttonMonuments);
        v("buttonMoveToBase", buttonMoveToBase);
    }

private:
    // The five moving parts, in the order left, centre, right, buttons, footer.
    struct MovingPart {
        Engine::RectTransform* rect = nullptr;
        Engine::Vec3 resting;
        Engine::Vec3 away;
    };
    std::array<MovingPart, 5> MovingParts() const;
    void StartSequence(bool in, std::function<void()> onComplete);
    void FadeOverlay(float to, float seconds);

    void OnBoosterUsage(const Currency::DataObjects::CurrencyAmount& reward);
    // A reward collected on the map at `world`, flying from where the zone camera shows it.
    void FlyFromMap(Engine::Vec2 world, const Currency::DataObjects::CurrencyAmount& reward);

    std::int32_t zoneId_ = -1;
    bool headerShown_ = false;
    std::array<Engine::Vec3, 5> resting_{};
    Engine::Ref<Engine::Tween> headerMove_;
    Engine::Ref<Engine::Tween> overlayTween_;
    Engine::Ref<Managers::WorkerZoneManager> zones_;
    Engine::Ref<Missions::Managers::ZoneMissionManager> missions_;
};

}  // namespace Modules::Game::WorkerZone::UI
