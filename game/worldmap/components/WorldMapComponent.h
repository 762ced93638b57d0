#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Modules::Game::WorldMap::Components {

class WorldMapWorkerZoneComponent;

// The map picture: its sprite's extent is the area the world-map camera keeps its view in.
class WorldMapComponent : public Engine::Component {
public:
    Engine::Rect bounds() const { return GetBounds(); }
    // The rectangle the sprite covers; empty at the object's position without a sprite renderer.
    Engine::Rect GetBounds() const;
    // Every worker-zone marker below the map object, inactive ones too.
    std::vector<WorldMapWorkerZoneComponent*> FindWorldMapWorkerZoneComponent() const;
};

}  // namespace Modules::Game::WorldMap::Components
