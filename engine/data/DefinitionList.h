#pragma once

#include <vector>

namespace Engine {

// The shape many authored lists share: `items` in authored order, found by one key field (the first match
// wins). Each list names its own lookup after its key (FindById, FindByType) on top of Find.
template <class T, auto KeyField>
struct DefinitionList {
    std::vector<T> items;

    template <class Key>
    const T* Find(const Key& key) const {
        for (const auto& item : items) {
            if (item.*KeyField == key)
                return &item;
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

}  // namespace Engine
