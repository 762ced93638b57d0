#pragma once

#include "game/ui/widgets/BalancesHeaderBar.h"

namespace Modules::Game::BaseZone::UI {

// The base zone's header: the player's balances. The resource panels' icons are where explored resources
// fly to.
class BaseZoneHeaderBar : public Game::UI::Widgets::BalancesHeaderBar {
public:
    template <class V>
    void Visit(V& v) {
        BalancesHeaderBar::Visit(v);
    }
};

}  // namespace Modules::Game::BaseZone::UI
