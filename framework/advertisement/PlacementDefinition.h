#pragma once

#include <string>

#include "engine/data/DefinitionList.h"

namespace Modules::Framework::Advertisement {

// One place in the game that offers a rewarded video.
struct PlacementDefinition {
    std::string placementKey;
    std::string adUnitId;      // the ad network's unit for live use
    std::string adUnitIdTest;  // the unit used in test mode

    template <class V>
    void Visit(V& v) {
        v("placementKey", placementKey);
        v("adUnitId", adUnitId);
        v("adUnitIdTest", adUnitIdTest);
    }
};

struct PlacementDefinitions
    : Engine::DefinitionList<PlacementDefinition, &PlacementDefinition::placementKey> {
    const PlacementDefinition* FindById(const std::string& placementKey) const { return Find(placementKey); }
};

}  // namespace Modules::Framework::Advertisement
