#pragma once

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
struct CurrencyDefinitions {
    std::vector<CurrencyDefinition> items;

    const CurrencyDefinition* FindById(std::int32_t currencyId) const {
        for (const auto& d : items) {
            if (d.currencyId == currencyId)
                return &d;
        }
        return nullptr;
    }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    template <class V>
    void Visit(V& v) {
        v("items", items);
    }
};

}  // namespace Modules::Game::Currency::DataObjects
