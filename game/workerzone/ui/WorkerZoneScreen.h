#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/screens/ScreenBehaviour.h"
#include "game/particles/CurrencyParticleSystem.h"

namespace Modules::Game::WorkerZone::UI {

// The HUD over a worker zone's map: the header with the zone's production, counts and queen, the buttons
// at the right, the booster footer and the current zone mission. Money collected in the zone flies to the
// production panel's icon through its particle system and is credited as it arrives.
class WorkerZoneScreen : public Framework::UI::Screens::ScreenBehaviour {
public:
    static constexpr const char* kScreenId = "workerzone_screen";

    Engine::ObjectRef<Engine::RectTransform> overlayFade;
    Engine::ObjectRef<Engine::RectTransform> panelLeft;
    Engine::ObjectRef<Engine::RectTransform> panelCenter;
    Engine::ObjectRef<Engine::RectTransform> panelRight;
    Engine::ObjectRef<Engine::RectTransform> panelButtonsRight;
    Engine::ObjectRef<Engine::RectTransform> panelFooter;
    Engine::ObjectRef<Particles::CurrencyParticleSystem> currencyParticleSystem;
    Engine::Event<> onShowComplete;
    Engine::Event<> onHideComplete;

    void Show(const Framework::UI::Screens::ScreenArgs* args = nullptr) override;
    void Hide() override;

    void ShowHeader();
    // onComplete runs once the header is out.
    void HideHeader(std::function<void()> onComplete = {});

    // Button operations.
    void ShowWorldMap();
    // The base zone is always zone 1.
    void ShowCity();
    void ShowMonuments();
    void MoveToBase();

    // The zone of the last Show with zone arguments; -1 before.
    std::int32_t zoneId() const { return zoneId_; }

    template <class V>
    void Visit(V& v) {
        ScreenBehaviour::Visit(v);
        v("overlayFade", overlayFade);
        v("panelLeft", panelLeft);
        v("panelCenter", panelCenter);
        v("panelRight", panelRight);
        v("panelButtonsRight", panelButtonsRight);
        v("panelFooter", panelFooter);
        v("currencyParticleSystem", currencyParticleSystem);
    }

private:
    std::int32_t zoneId_ = -1;
};

}  // namespace Modules::Game::WorkerZone::UI
