#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::IdleIncome::Managers {
class IdleIncomeManager;
}
namespace Modules::Game::Zone::Managers {
class ZoneManager;
}
namespace Modules::Game::Zone::DataObjects {
struct ZoneDefinition;
}

namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome {

// One zone's row in the idle-income popup: the zone, and what it earned while the player was away.
class IdleIncomeItem : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageZoneIcon;
    Engine::ObjectRef<Engine::Text> textZoneName;
    Engine::ObjectRef<Engine::Image> imageCurrencyIcon;
    Engine::ObjectRef<Engine::Text> textCurrencyAmount;

    std::int32_t zoneId = 0;  // set by the popup

    void Awake() override;
    void Start() override;

    // Shows the zone and its pending income as they are now; a part whose widget or data is missing stays.
    void UpdateAll();
    void OnIdleIncomeBonusApplied() { UpdateAll(); }

    template <class V>
    void Visit(V& v) {
        v("imageZoneIcon", imageZoneIcon);
        v("textZoneName", textZoneName);
        v("imageCurrencyIcon", imageCurrencyIcon);
        v("textCurrencyAmount", textCurrencyAmount);
        v("zoneId", zoneId);
    }

private:
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Managers::IdleIncomeManager> idleIncome_;
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    Engine::Ref<Zone::Managers::ZoneManager> zones_;
    const Zone::DataObjects::ZoneDefinition* zoneDefinition_ = nullptr;
};

}  // namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome
