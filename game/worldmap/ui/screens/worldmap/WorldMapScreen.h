#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/screens/ScreenBehaviour.h"
#include "game/idleincome/ui/IdleIncomeTargets.h"
#include "game/particles/CurrencyParticleSystem.h"
#include "game/worldmap/ui/screens/worldmap/WorldMapHeaderBar.h"

namespace Modules::Framework::GameModes {
class GameModeManager;
}
namespace Modules::Framework::UI::Popups {
class PopupManager;
}

namespace Modules::Game::WorldMap::UI::Screens::WorldMap {

// The screen over the world map: the header with every balance, which slides in from above whenever the
// screen is shown, and the two particle layers: one whose rewards fly to the header's currency icons, and
// one the idle-income popup sends to the zones' markers.
class WorldMapScreen : public Framework::UI::Screens::ScreenBehaviour,
                       public IdleIncome::UI::IdleIncomeTargets {
public:
    static constexpr const char* kScreenId = "worldmap_screen";
    static constexpr float kHeaderDuration = 1;

    Engine::ObjectRef<Engine::RectTransform> panelCenter;
    Engine::ObjectRef<WorldMapHeaderBar> worldMapHeaderBar;
    Engine::ObjectRef<Particles::CurrencyParticleSystem> currencyParticleSystem;
    Engine::ObjectRef<Particles::CurrencyParticleSystem> currencyParticleSystemZones;

    void Awake() override;
    void Show(const Framework::UI::Screens::ScreenArgs* args = nullptr) override;
    void Hide() override;

    void ShowHeader();
    // `onComplete` runs once the header is out of view.
    void HideHeader(std::function<void()> onComplete = {});
    void ShowMissions();
    void RegisterCurrencyTargets();

    Engine::Vec3 panelCenterPositionOriginal() const { return panelCenterPositionOriginal_; }

    Particles::CurrencyParticleSystem* ZoneParticleSystem() override {
        return currencyParticleSystemZones.Get();
    }
    std::vector<std::pair<std::int32_t, Engine::Vec2>> ZoneMarkerTargets() const override;

    template <class V>
    void Visit(V& v) {
        ScreenBehaviour::Visit(v);
        v("panelCenter", panelCenter);
        v("worldMapHeaderBar", worldMapHeaderBar);
        v("currencyParticleSystem", currencyParticleSystem);
        v("currencyParticleSystemZones", currencyParticleSystemZones);
    }

private:
    Engine::Ref<Framework::GameModes::GameModeManager> gameModeManager_;
    Engine::Ref<Framework::UI::Popups::PopupManager> popupManager_;
    Engine::Vec3 panelCenterPositionOriginal_;
};

}  // namespace Modules::Game::WorldMap::UI::Screens::WorldMap
