#pragma once

#include <list>
#include <string>
#include <utility>

#include "engine/data/ContentError.h"
#include "engine/data/Json.h"

namespace Modules::Game::GameState::DataObjects {

// The element list of a saved collection. Managers and scene components keep pointers to the records they
// work on for as long as the save store lives (a worker to its WorkerData, a pickup to its ResourceData),
// while other records of the same list are added and removed. A list node never moves, so adding one
// record or removing another leaves every kept pointer valid; only the removed record's own pointer dies.
template <class T>
class RecordList : public std::list<T> {
public:
    using std::list<T>::list;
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
    // described in `expected` (the caller adds where the list sits).
    static bool Read(const Json& j, List& out, std::string& expected) {
        if (!j.is_array()) {
            expected = "an array";
            return false;
        }
        ContentReport inner;
        const JsonContext ctx{&inner, {}, {}, {}};
        List result;
        for (std::size_t i = 0; i < j.size(); ++i) {
            T e{};
            ReadJsonValue(j[i], e, ctx.Element(i));
            result.push_back(std::move(e));
        }
        if (!inner.Ok()) {
            const ContentError& first = inner.Errors().front();
            std::string where = first.path;
            if (!first.field.empty())
                where += where.empty() ? first.field : "." + first.field;
            expected =
                "an array whose element " + where + " is " + first.expected + " (found " + first.found + ")";
            return false;
        }
        out = std::move(result);
        return true;
    }
};
