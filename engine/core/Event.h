#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// The lifetime of handlers whose subscriber is not a scene component (a console command, a test, a system):
// everything added with it ends when it is destroyed or reset. It only owns a token that the events watch,
// so it may outlive the events it was used with, and they may outlive it.
class [[nodiscard]] Subscription {
public:
    Subscription() : token_(std::make_shared<char>(0)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        token_ = std::move(other.token_);
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() = default;

    // Ends every handler added with this subscription so far; later ones start a new lifetime.
    void Reset() { token_ = std::make_shared<char>(0); }
    bool Active() const { return token_ != nullptr; }

    std::weak_ptr<char> SubscriberToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

// A subscriber: anything whose handlers must end with it. Components and subscriptions give a token that
// ends as their destruction begins; other engine objects may offer their life token.
template <class T>
concept HasSubscriberToken = requires(const T& owner) {
    { owner.SubscriberToken() } -> std::convertible_to<std::weak_ptr<char>>;
};
template <class T>
concept HasLifeToken = requires(const T& owner) {
    { owner.LifeToken() } -> std::convertible_to<std::weak_ptr<char>>;
};
template <class T>
concept EventOwner = HasSubscriberToken<T> || HasLifeToken<T>;

template <EventOwner T>
std::weak_ptr<char> SubscriberTokenOf(const T& owner) {
    if constexpr (HasSubscriberToken<T>) {
        return owner.SubscriberToken();
    } else {
        return owner.LifeToken();
    }
}

// A synchronous subscriber list. Dispatch rules: a subscriber added while an event is being raised does not
// receive that event; one removed while it is being raised is not called afterwards (not even later in the
// same dispatch). Raising is re-entrant. Every handler is tied to its subscriber's lifetime: once that has
// ended the handler is never called again and is dropped, so nobody removes handlers by hand on destruction.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(const Args&...)>;
    using Id = std::uint64_t;

    // Adds a handler that lives as long as `owner` (a component: until its destruction begins). Returns an
    // id for an earlier Remove; 0, and nothing added, when the owner is missing or already ended.
    template <EventOwner Owner>
    Id Add(Handler handler, const Owner* owner) {
        if (owner == nullptr)
            return 0;
        std::weak_ptr<char> token = SubscriberTokenOf(*owner);
        if (token.expired())
            return 0;
        // Ended subscribers are dropped on the next dispatch; a list that is only ever added to is swept when
        // it has doubled, so coming and going subscribers never pile up.
        if (depth_ == 0 && entries_.size() >= sweepAt_) {
            Compact();
            sweepAt_ = std::max<std::size_t>(16, entries_.size() * 2);
        }
        const Id id = ++lastId_;
        entries_.push_back(Entry{id, owner, std::move(token), std::move(handler), true});
        return id;
    }

    // Adds a handler with a lifetime of its own: it is called until the returned subscription goes away.
    Subscription Add(Handler handler) {
        Subscription subscription;
        Add(std::move(handler), &subscription);
        return subscription;
    }

    void Remove(Id id) {
        for (auto& e : entries_) {
            if (e.id == id) e.alive = false;
        }
        Compact();
    }

    // Drops every handler of `owner` while it lives on (a component switching to another source).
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
        // additions that grow the vector during the dispatch. Liveness is checked at each call, as an earlier
        // handler may have ended a later subscriber.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].Live())
                continue;
            Handler h = entries_[i].handler;  // copy: the handler may remove itself
            h(args...);
        }
        --depth_;
        Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.Live() ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Id id;
        const void* owner;  // only compared, never followed
        std::weak_ptr<char> life;
        Handler handler;
        bool alive;

        bool Live() const { return alive && !life.expired(); }
    };

    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int depth_ = 0;
    std::size_t sweepAt_ = 16;
};

}  // namespace Engine
