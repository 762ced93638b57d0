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

namespace Modules::Game::UI::Widgets {

struct CurrencyPanelSlot {
    std::int32_t currencyId = 0;
    Engine::ObjectRef<CurrencyPanel> currencyPanel;

    template <class V>
    void Visit(V& v) {
        v("currencyId", currencyId);
        v("currencyPanel", currencyPanel);
    }
};

struct ResourcePanelSlot {
    std::int32_t resourceId = 0;
    Engine::ObjectRef<ResourcePanel> resourcePanel;

    template <class V>
    void Visit(V& v) {
        v("resourceId", resourceId);
        v("resourcePanel", resourcePanel);
    }
};

// A header of the player's balances: one panel per authored slot, each redrawn when its own balance
// changes. The world map's and the base zone's headers are this bar under their own names.
class BalancesHeaderBar : public Engine::Component {
public:
    std::vector<CurrencyPanelSlot> currencyPanelSlots;
    std::vector<ResourcePanelSlot> resourcePanelSlots;

    void Awake() override;
    void Start() override;

    void UpdateAll();
    void UpdateCurrencyPanel(std::int32_t currencyId);
    void UpdateResourcePanel(std::int32_t resourceId);

    // By id; of two slots with the same id, the later.
    CurrencyPanel* FindCurrencyPanel(std::int32_t currencyId) const;
    ResourcePanel* FindResourcePanel(std::int32_t resourceId) const;

    template <class V>
    void Visit(V& v) {
        v("currencyPanelSlots", currencyPanelSlots);
        v("resourcePanelSlots", resourcePanelSlots);
    }

private:
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Resources::Managers::ResourceManager> resources_;
};

}  // namespace Modules::Game::UI::Widgets
