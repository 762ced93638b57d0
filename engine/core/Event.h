#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

// A synchronous subscriber list. Dispatch rules: a subscriber added while an event is being raised does not
// receive that event; one removed while it is being raised is not called afterwards (not even later in the
// same dispatch). Raising is re-entrant.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(const Args&...)>;
    using Id = std::uint64_t;

    // Adds a handler. `owner` is optional and lets a subscriber drop all its handlers at once.
    Id Add(Handler handler, const void* owner = nullptr) {
        const Id id = ++lastId_;
        entries_.push_back(Entry{id, owner, std::move(handler), true});
        return id;
    }

    void Remove(Id id) {
        for (auto& e : entries_) {
            if (e.id == id) e.alive = false;
        }
        Compact();
    }

    void RemoveOwner(const void* owner) {
        if (owner == nullptr) return;
        for (auto& e : entries_) {
            if (e.owner == owner) e.alive = false;
        }
        Compact();
    }

    void RemoveAll() {
        for (auto& e : entries_) e.alive = false;
        Compact();
    }

    void Raise(const Args&... args) {
        ++depth_;
        // Only the entries present when the dispatch began take part. Indexing (not iterators) survives
        // additions that grow the vector during the dispatch.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].alive) continue;
            Handler h = entries_[i].handler;  // copy: the handler may remove itself
            h(args...);
        }
        --depth_;
        Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.alive ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Id id;
        const void* owner;
        Handler handler;
        bool alive;
    };

    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace Engine
