#pragma once

#include "engine/data/DefinitionList.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"

namespace Modules::Game::Currency::DataObjects {

// One authored currency. A cap of zero or less means no cap.
struct CurrencyDefinition {
    std::int32_t currencyId = 0;
    std::string name;
    Engine::AssetRef<Engine::Sprite> icon;
    double defaultAmount = 0;
    double maxAmount = -1;

    template <class V>
    void Visit(V& v) {
        v("currencyId", currencyId);
        v("name", name);
        v("icon", icon);
        v("defaultAmount", defaultAmount);
        v("maxAmount", maxAmount);
    }
};

// Every currency of the game (content/definitions/<name>.json: {"items": [...]}).
struct CurrencyDefinitions : Engine::DefinitionList<CurrencyDefinition, &CurrencyDefinition::currencyId> {
    const CurrencyDefinition* FindById(std::int32_t id) const { return Find(id); }
};

}  // namespace Modules::Game::Currency::DataObjects
