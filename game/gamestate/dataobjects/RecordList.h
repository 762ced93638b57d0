#pragma once

#include <cstdint>
#include <initializer_list>
#include <list>
#include <string>
#include <utility>

#include "engine/data/ContentError.h"
#include "engine/data/Json.h"

namespace Modules::Game::GameState::DataObjects {

// The element list of a saved collection. A list node never moves, so adding one record or removing another
// leaves a pointer to any other record valid within the call that got it; replacing the whole document frees
// every node, which is why nothing keeps such a pointer across frames.
//
// Every change of the list's shape (a record added or removed, the list cleared or replaced) counts up
// `version()`, so that the collection's index by id knows when to rebuild. Only those changes are offered;
// the records themselves may be changed in place (except their ids).
template <class T>
class RecordList : private std::list<T> {
    using Base = std::list<T>;

public:
    using typename Base::const_iterator;
    using typename Base::const_reference;
    using typename Base::iterator;
    using typename Base::reference;
    using typename Base::size_type;
    using typename Base::value_type;

    RecordList() = default;
    RecordList(std::initializer_list<T> records) : Base(records) {}
    RecordList(const RecordList& other) : Base(other) {}
    RecordList(RecordList&& other) noexcept : Base(std::move(other)) { ++other.version_; }
    RecordList& operator=(const RecordList& other) {
        Base::operator=(other);
        ++version_;
        return *this;
    }
    RecordList& operator=(RecordList&& other) noexcept {
        Base::operator=(std::move(other));
        ++version_;
        ++other.version_;
        return *this;
    }
    RecordList& operator=(std::initializer_list<T> records) {
        Base::operator=(records);
        ++version_;
        return *this;
    }

    using Base::back;
    using Base::begin;
    using Base::cbegin;
    using Base::cend;
    using Base::empty;
    using Base::end;
    using Base::front;
    using Base::size;

    void push_back(const T& record) {
        Base::push_back(record);
        ++version_;
    }
    void push_back(T&& record) {
        Base::push_back(std::move(record));
        ++version_;
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        ++version_;
        return Base::emplace_back(std::forward<Args>(args)...);
    }
    iterator erase(const_iterator position) {
        ++version_;
        return Base::erase(position);
    }
    void clear() {
        Base::clear();
        ++version_;
    }
    template <class Predicate>
    size_type remove_if(Predicate predicate) {
        ++version_;
        return Base::remove_if(std::move(predicate));
    }

    // Counts every change of shape since the list was made.
    std::uint64_t version() const { return version_; }

    friend bool operator==(const RecordList& a, const RecordList& b) {
        return static_cast<const Base&>(a) == static_cast<const Base&>(b);
    }

private:
    std::uint64_t version_ = 0;
};

}  // namespace Modules::Game::GameState::DataObjects

// Written and read exactly like a vector: a JSON array of the elements in list order.
template <class T>
struct Engine::JsonTraits<Modules::Game::GameState::DataObjects::RecordList<T>> {
    using List = Modules::Game::GameState::DataObjects::RecordList<T>;

    static Json Write(const List& list) {
        Json arr = Json::array();
        for (const auto& e : list) arr.push_back(WriteJsonValue(e));
        return arr;
    }

    // All or nothing: a list with one unreadable element is left as it was, and the first problem is
    // described where the list sits. Numbers held in range (in a saved document) are reported at their place.
    static void ReadAt(const Json& j, List& out, const JsonContext& at) {
        if (!j.is_array()) {
            at.Fail("an array", j);
            return;
        }
        ContentReport inner = at.report != nullptr && at.report->HoldsOutOfRange()
                                  ? ContentReport::HoldingOutOfRange()
                                  : ContentReport();
        const JsonContext ctx{&inner, {}, {}, {}};
        List result;
        for (std::size_t i = 0; i < j.size(); ++i) {
            T e{};
            ReadJsonValue(j[i], e, ctx.Element(i));
            result.push_back(std::move(e));
        }
        if (!inner.Ok()) {
            const ContentError& first = inner.Errors().front();
            at.Fail("an array whose element " + first.Location() + " is " + first.expected + " (found " +
                        first.found + ")",
                    j);
            return;
        }
        if (at.report != nullptr) {
            const std::string list = at.Location();
            for (ContentError held : inner.Warnings()) {
                held.file = at.file;
                held.path =
                    held.path.empty() || held.path.front() == '[' ? list + held.path : list + "." + held.path;
                at.report->Hold(std::move(held));
            }
        }
        out = std::move(result);
    }
};
