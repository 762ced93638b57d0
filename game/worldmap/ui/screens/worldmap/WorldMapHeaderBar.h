#pragma once

#include "game/ui/widgets/BalancesHeaderBar.h"

namespace Modules::Game::WorldMap::UI::Screens::WorldMap {

using Game::UI::Widgets::CurrencyPanelSlot;
using Game::UI::Widgets::ResourcePanelSlot;

// The map's header: one panel per currency and per resource, as the layout assigns them, each redrawn when
// its own balance changes.
class WorldMapHeaderBar : public Game::UI::Widgets::BalancesHeaderBar {
public:
    template <class V>
    void Visit(V& v) {
        BalancesHeaderBar::Visit(v);
    }
};

}  // namespace Modules::Game::WorldMap::UI::Screens::WorldMap
