/*
 * Looks texts up by key, first through a language's catalogues in order and then through each
 * one's items, where the first match wins.
 */
#include "framework/localization/LocalizationCatalogue.h"

#include <algorithm>

namespace Modules::Framework::Localization {

// The pointer leads into `items`, so a later Add or Clear may invalidate it.
const LocalizationItem* LocalizationCatalogue::Find(const std::string& locaKey) const {
    for (const auto& item : items) {
        if (item.locaKey == locaKey)
            return &item;
    }
    return nullptr;
}

// A key already present keeps its first text; the new item is dropped.
void LocalizationCatalogue::Add(LocalizationItem item) {
    if (Find(item.locaKey) == nullptr)
        items.push_back(std::move(item));
}

const LocalizationItem* LocalizationCollection::Find(const std::string& locaKey) const {
    for (const auto& ref : catalogues) {
        if (const LocalizationCatalogue* catalogue = ref.Get()) {
            if (const LocalizationItem* item = catalogue->Find(locaKey))
                return item;
        }
    }
    return nullptr;
}

void LocalizationCollection::Add(Engine::AssetRef<LocalizationCatalogue> catalogue) {
    // Duplicates are told by asset name, not by content.
    const bool present = std::any_of(catalogues.begin(), catalogues.end(),
                                     [&](const auto& c) { return c.name == catalogue.name; });
    if (!present)
        catalogues.push_back(std::move(catalogue));
}

}  // namespace Modules::Framework::Localization
