/*
 * Declares the header bar and the slot types by which a layout pairs an id with a panel. The slots
 * are the authored form; Awake copies them into maps, and the updates look panels up there. A slot
 * changed after Awake therefore does not redirect updates, although WorldMapScreen reads the
 * currency slots directly for its particle targets.
 */
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "game/currency/events/CurrencyEvents.h"
#include "game/resources/events/ResourceEvents.h"
#include "game/ui/widgets/Panels.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::Resources::Managers {
class ResourceManager;
}

namespace Modules::Game::WorldMap::UI::Screens::WorldMap {

// Has a Visit of its own so that the header's Visit can reach into a vector of slots.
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

// The map's header: one panel per currency and per resource, as the layout assigns them, each redrawn when
// its own balance changes.
class WorldMapHeaderBar : public Engine::Component {
public:
    std::vector<CurrencyPanelSlot> currencyPanelSlots;
    std::vector<ResourcePanelSlot> resourcePanelSlots;

    void Awake() override;
    void Start() override;

    void UpdateAll();
    // Does nothing when the manager, the definition or the panel for the id is missing.
    void UpdateCurrencyPanel(std::int32_t currencyId);
    void UpdateResourcePanel(std::int32_t resourceId);
    void OnCurrencyChange(const Currency::Events::CurrencyChangeEvent& e);
    void OnResourceChange(const Resources::Events::ResourceChangeEvent& e);

    // By id; a later slot of the same id wins.
    Game::UI::Widgets::CurrencyPanel* FindCurrencyPanel(std::int32_t currencyId) const;
    Game::UI::Widgets::ResourcePanel* FindResourcePanel(std::int32_t resourceId) const;

    template <class V>
    void Visit(V& v) {
        v("currencyPanelSlots", currencyPanelSlots);
        v("resourcePanelSlots", resourcePanelSlots);
    }

private:
    // If a manager is null after Awake, its half of the header is not updated.
    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<Resources::Managers::ResourceManager> resourceManager_;
    // Filled in Awake; an entry can hold an empty reference if its slot's panel did not resolve.
    std::map<std::int32_t, Engine::Ref<Game::UI::Widgets::CurrencyPanel>> currencyPanels_;
    std::map<std::int32_t, Engine::Ref<Game::UI::Widgets::ResourcePanel>> resourcePanels_;
};

}  // namespace Modules::Game::WorldMap::UI::Screens::WorldMap
