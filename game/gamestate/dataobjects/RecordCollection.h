#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "game/gamestate/dataobjects/RecordList.h"

namespace Modules::Game::GameState::DataObjects {

// The shape every saved `...Collection` shares: one list `items` of records keyed by the id field `IdField`.
// `Add` keeps ids unique; `FindById` gives the first match. Iteration, `Count`, `Remove` and the highest id
// are protected: each collection makes public only what its own record type offers.
template <class T, auto IdField>
class RecordCollection {
public:
    using Record = T;
    using Id = std::remove_cvref_t<decltype(std::declval<const T&>().*IdField)>;

    RecordList<T> items;

    // Appends unless a record with the same id is present. The stored record, or null when refused.
    T* Add(T record) {
        if (FindById(record.*IdField) != nullptr)
            return nullptr;
        items.push_back(std::move(record));
        return &items.back();
    }

    T* FindById(const Id& id) {
        for (auto& e : items) {
            if (e.*IdField == id)
                return &e;
        }
        return nullptr;
    }
    const T* FindById(const Id& id) const { return const_cast<RecordCollection&>(*this).FindById(id); }

    bool operator==(const RecordCollection&) const = default;

    template <class V>
    void Visit(V& v) {
        v("items", items);
    }

protected:
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    int Count() const { return static_cast<int>(items.size()); }

    // Removes the stored record with `record`'s id (`record` may be that stored record itself). False when
    // there is none.
    bool Remove(const T& record) {
        const Id id = record.*IdField;
        const auto it =
            std::find_if(items.begin(), items.end(), [&](const T& e) { return e.*IdField == id; });
        if (it == items.end())
            return false;
        items.erase(it);
        return true;
    }

    // The largest id present, 0 for an empty list.
    Id MaxId() const requires std::integral<Id> {
        if (items.empty())
            return 0;
        Id max = items.front().*IdField;
        for (const auto& e : items) max = std::max(max, e.*IdField);
        return max;
    }
};

}  // namespace Modules::Game::GameState::DataObjects
