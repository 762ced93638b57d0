#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace Modules::Framework::GameModes {
class GameModeManager;
}
namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Framework::UI::Popups {
class PopupManager;
}
namespace Modules::Game::Zone::Managers {
class ZoneManager;
}
namespace Modules::Game::WorldMap::Managers {
class WorldMapManager;
}

namespace Modules::Game::WorldMap::Components {

// Base of the zone markers: the marker swells while a finger is down on it and counts as tapped when the
// finger is lifted on it. A finger that slides off first (to drag the map, say) taps nothing.
class WorldMapButtonComponent : public Engine::Component, public Engine::PointerHandler {
public:
    Engine::ObjectRef<Engine::RectTransform> rectTransform;

    void OnPointerDown(const Engine::PointerEvent& e) override;
    void OnPointerUp(const Engine::PointerEvent& e) override;
    void OnPointerExit(const Engine::PointerEvent& e) override;
    void OnDisable() override;

    template <class V>
    void Visit(V& v) {
        v("rectTransform", rectTransform);
    }

protected:
    virtual void OnClickInternal(const Engine::PointerEvent& /*e*/) {}

    // The markers' services, resolved when they start.
    void ResolveManagers();
    // An open zone is entered in `gameModeId`; a locked one (or one without a record) is offered in the
    // unlock-zone popup.
    void ShowZone(std::int32_t zoneId, const std::string& gameModeId);
    // The localized text of the zone's name; empty without a definition.
    std::string ZoneName(std::int32_t zoneId) const;

    Engine::Ref<Framework::GameModes::GameModeManager> gameModeManager;
    Engine::Ref<Framework::Localization::LocalizationManager> localizationManager;
    Engine::Ref<Framework::UI::Popups::PopupManager> popupManager;
    Engine::Ref<Managers::WorldMapManager> worldMapManager;
    Engine::Ref<Zone::Managers::ZoneManager> zoneManager;

private:
    void ResetScale();

    static constexpr float scaleUpFactor = 1.3f;
    static constexpr float scaleUpDuration = 1;
    bool pressed_ = false;
};

}  // namespace Modules::Game::WorldMap::Components
