#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "game/gamestate/dataobjects/RecordList.h"

namespace Modules::Game::GameState::DataObjects {

// The shape every saved `...Collection` shares: one list `items` of records keyed by the id field `IdField`.
// `Add` keeps ids unique; `FindById` gives the first match. Iteration, `Count`, `Remove` and the highest id
// are protected: each collection makes public only what its own record type offers.
//
// Lookups by id run every frame (a bee's record, a generator's goods), so they go through an index that is
// rebuilt whenever the list changed shape since it was built. A copy or a replacement of the collection
// starts with no index of its own: nothing can point into records that are gone.
template <class T, auto IdField>
class RecordCollection {
public:
    using Record = T;
    using Id = std::remove_cvref_t<decltype(std::declval<const T&>().*IdField)>;

    RecordList<T> items;

    RecordCollection() = default;
    RecordCollection(const RecordCollection& other) : items(other.items) {}
    RecordCollection(RecordCollection&& other) noexcept : items(std::move(other.items)) {}
    RecordCollection& operator=(const RecordCollection& other) {
        items = other.items;
        return *this;
    }
    RecordCollection& operator=(RecordCollection&& other) noexcept {
        items = std::move(other.items);
        return *this;
    }

    // Appends unless a record with the same id is present. The stored record, or null when refused.
    T* Add(T record) {
        if (FindById(record.*IdField) != nullptr)
            return nullptr;
        const bool current = IndexIsCurrent();
        items.push_back(std::move(record));
        T* added = &items.back();
        // Keeps the index current instead of rebuilding it for every record added one by one.
        if (current) {
            index_.emplace(added->*IdField, added);
            indexedVersion_ = items.version();
        }
        return added;
    }

    T* FindById(const Id& id) {
        T* found = Lookup(id);
        // A record whose id was changed in place: the index is rebuilt rather than trusted.
        if (found != nullptr && !(found->*IdField == id)) {
            indexed_ = false;
            found = Lookup(id);
        }
        return found;
    }
    const T* FindById(const Id& id) const { return const_cast<RecordCollection&>(*this).FindById(id); }

    bool operator==(const RecordCollection& other) const { return items == other.items; }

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

private:
    bool IndexIsCurrent() const { return indexed_ && indexedVersion_ == items.version(); }

    // The first record with that id, as the list stands now.
    T* Lookup(const Id& id) const {
        if (!IndexIsCurrent()) {
            index_.clear();
            index_.reserve(items.size());
            for (const T& e : items) index_.emplace(e.*IdField, const_cast<T*>(&e));  // the first one stays
            indexedVersion_ = items.version();
            indexed_ = true;
        }
        const auto it = index_.find(id);
        return it != index_.end() ? it->second : nullptr;
    }

    mutable std::unordered_map<Id, T*> index_;
    mutable std::uint64_t indexedVersion_ = 0;
    mutable bool indexed_ = false;
};

}  // namespace Modules::Game::GameState::DataObjects
