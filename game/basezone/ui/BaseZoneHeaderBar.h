#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "game/ui/widgets/Panels.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::Resources::Managers {
class ResourceManager;
}

namespace Modules::Game::BaseZone::UI {

struct CurrencyPanelSlot {
    std::int32_t currencyId = 0;
    Engine::ObjectRef<Game::UI::Widgets::CurrencyPanel> currencyPanel;

    template <class V>
    void Visit(V& v) {
        v("currencyId", currencyId);
        v("currencyPanel", currencyPanel);
    }
};

struct ResourcePanelSlot {
    std::int32_t resourceId = 0;
    Engine::ObjectRef<Game::UI::Widgets::ResourcePanel> resourcePanel;

    template <class V>
    void Visit(V& v) {
        v("resourceId", resourceId);
        v("resourcePanel", resourcePanel);
    }
};

// The base zone's header: the player's balances, one panel per authored slot, kept current from the
// currency and resource change events. The resource panels' icons are where explored resources fly to.
class BaseZoneHeaderBar : public Engine::Component {
public:
    std::vector<CurrencyPanelSlot> currencyPanelSlots;
    std::vector<ResourcePanelSlot> resourcePanelSlots;

    void Awake() override;
    void Start() override;

    void UpdateAll();
    void UpdateCurrencyPanel(std::int32_t currencyId);
    void UpdateResourcePanel(std::int32_t resourceId);

    template <class V>
    void Visit(V& v) {
        v("currencyPanelSlots", currencyPanelSlots);
        v("resourcePanelSlots", resourcePanelSlots);
    }

private:
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Resources::Managers::ResourceManager> resources_;
};

}  // namespace Modules::Game::BaseZone::UI
