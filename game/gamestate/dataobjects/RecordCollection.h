#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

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
    static constexpr bool kDenseIds = std::is_integral_v<Id> && !std::is_same_v<Id, bool>;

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
        if (current)
            IndexAdded(added);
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
        if (!IndexIsCurrent())
            Rebuild();
        if constexpr (kDenseIds) {
            // Ids of one collection mostly run close together (2101, 2102, ...): a plain table then.
            if (dense_) {
                const std::size_t offset = DenseOffset(id);
                return id >= denseFrom_ && offset < denseIndex_.size() ? denseIndex_[offset] : nullptr;
            }
        }
        const auto it = index_.find(id);
        return it != index_.end() ? it->second : nullptr;
    }

    // How far `id` (not below the table's first) lies from the table's first id.
    std::size_t DenseOffset(const Id& id) const {
        using U = std::make_unsigned_t<Id>;
        return static_cast<std::size_t>(static_cast<U>(id) - static_cast<U>(denseFrom_));
    }

    // A record just appended to an index that was current: listed without building the index anew (records
    // added one by one, a zone's thousands of bees, would otherwise rebuild it for each).
    void IndexAdded(T* added) {
        const Id& id = added->*IdField;
        if constexpr (kDenseIds) {
            // A list grown one by one is looked at anew each time it doubles, so it can become a table.
            if (!dense_ && std::has_single_bit(items.size())) {
                Rebuild();
                return;
            }
            if (dense_) {
                if (id < denseFrom_ || static_cast<long double>(DenseOffset(id)) >=
                                           4.0L * static_cast<long double>(items.size()) + 16)
                    return;  // out of the table's reach: built anew at the next lookup
                if (DenseOffset(id) >= denseIndex_.size())
                    denseIndex_.resize(DenseOffset(id) + 1, nullptr);
                denseIndex_[DenseOffset(id)] = added;
                indexedVersion_ = items.version();
                return;
            }
        }
        index_.emplace(id, added);
        indexedVersion_ = items.version();
    }

    void Rebuild() const {
        index_.clear();
        denseIndex_.clear();
        dense_ = false;
        if constexpr (kDenseIds) {
            if (!items.empty()) {
                Id low = items.front().*IdField;
                Id high = low;
                for (const T& e : items) {
                    low = std::min(low, e.*IdField);
                    high = std::max(high, e.*IdField);
                }
                // Spread no wider than four slots a record (and never near the type's limits).
                const auto spread = static_cast<long double>(high) - static_cast<long double>(low);
                if (spread < 4.0L * static_cast<long double>(items.size()) + 16) {
                    dense_ = true;
                    denseFrom_ = low;
                    denseIndex_.assign(DenseOffset(high) + 1, nullptr);
                    for (const T& e : items) {
                        T*& slot = denseIndex_[DenseOffset(e.*IdField)];
                        if (slot == nullptr)
                            slot = const_cast<T*>(&e);  // the first one stays
                    }
                }
            }
        }
        if (!dense_) {
            index_.reserve(items.size());
            for (const T& e : items) index_.emplace(e.*IdField, const_cast<T*>(&e));  // the first one stays
        }
        indexedVersion_ = items.version();
        indexed_ = true;
    }

    mutable std::unordered_map<Id, T*> index_;
    mutable std::vector<T*> denseIndex_;
    mutable Id denseFrom_{};
    mutable bool dense_ = false;
    mutable std::uint64_t indexedVersion_ = 0;
    mutable bool indexed_ = false;
};

}  // namespace Modules::Game::GameState::DataObjects
