#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"

namespace Modules::Framework::Localization {

struct LocalizationItem {
    std::string locaKey;
    std::string locaValue;  // may hold placeholders: a name in curly braces

    template <class V>
    void Visit(V& v) {
        v("locaKey", locaKey);
        v("locaValue", locaValue);
    }
};

// One authored list of texts (content/definitions/<name>.json: {"items": [{"locaKey": ..., "locaValue":
// ...}]}). Add and Clear are for the tools that build catalogues; the game only reads.
class LocalizationCatalogue {
public:
    std::vector<LocalizationItem> items;

    const LocalizationItem* Find(const std::string& locaKey) const;
    void Add(LocalizationItem item);
    void Clear() { items.clear(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    template <class V>
    void Visit(V& v) {
        v("items", items);
    }
};

// Every catalogue of one language, asked in order.
class LocalizationCollection {
public:
    std::int32_t language = 10;  // a system-language number
    std::vector<Engine::AssetRef<LocalizationCatalogue>> catalogues;

    const LocalizationItem* Find(const std::string& locaKey) const;
    void Add(Engine::AssetRef<LocalizationCatalogue> catalogue);
    void Clear() { catalogues.clear(); }

    template <class V>
    void Visit(V& v) {
        v("language", language);
        v("catalogues", catalogues);
    }
};

}  // namespace Modules::Framework::Localization
