#pragma once

#include "framework/services/ServiceBehaviour.h"

namespace Modules::Game::WorldMap::Managers {

// The world map's service: it holds no state yet, and is there so that the map's parts can be found
// through the container like every other feature.
class WorldMapManager : public Framework::Services::ServiceBehaviour {
public:
    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }
};

}  // namespace Modules::Game::WorldMap::Managers
