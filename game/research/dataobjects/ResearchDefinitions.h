#pragma once

#include "engine/data/DefinitionList.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "game/research/dataobjects/ResearchDefinition.h"

namespace Modules::Game::Research::DataObjects {

// A group of researches; each category is one tab of the research popup.
struct ResearchCategory : Engine::DefinitionList<ResearchDefinition, &ResearchDefinition::researchId> {
    std::int32_t categoryId = 0;
    std::string name;  // a localization key
    Engine::AssetRef<Engine::Sprite> icon;
    const ResearchDefinition* FindById(std::int32_t researchId) const { return Find(researchId); }

    template <class V>
    void Visit(V& v) {
        v("categoryId", categoryId);
        v("name", name);
        v("icon", icon);
        v("items", items);
    }
};

// Every research, by category in authored order.
struct ResearchDefinitions {
    std::vector<ResearchCategory> items;

    const ResearchCategory* FindByCategoryId(std::int32_t categoryId) const {
        for (const auto& c : items) {
            if (c.categoryId == categoryId)
                return &c;
        }
        return nullptr;
    }
    // Categories are searched in list order: a research listed twice is found in the first.
    const ResearchDefinition* FindByResearchId(std::int32_t researchId) const {
        for (const auto& c : items) {
            if (const ResearchDefinition* d = c.FindById(researchId))
                return d;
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

}  // namespace Modules::Game::Research::DataObjects
