#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace Modules::Game::Common::DataObjects {

// The level after `level`. A record loaded at the largest level has no next one: it stays there, so no
// price or row lookup ever asks for a level that wrapped around to a negative one.
constexpr std::int32_t NextLevel(std::int32_t level) {
    return level < std::numeric_limits<std::int32_t>::max() ? level + 1 : level;
}

// An authored table of rows keyed by an int `level`, looked up by exact match: a level without a row finds
// nothing, and its columns read 0. The tables are authored in ascending level order. Every level table of the
// game is one: buildings, workers, queens, base buildings, research and exploration bees. `Clear` and `Add`
// are for authoring tools.
template <class Row>
class LevelTable {
public:
    std::vector<Row> levels;

    // The first row, in list order, whose level equals `level`.
    const Row* FindByLevel(std::int32_t level) const {
        for (const Row& row : levels) {
            if (row.level == level)
                return &row;
        }
        return nullptr;
    }

    void Clear() { levels.clear(); }
    // Refused for a level that already has a row.
    void Add(Row row) {
        if (FindByLevel(row.level) == nullptr)
            levels.push_back(std::move(row));
    }

protected:
    // One column of the row for `level`, or 0 without a row.
    template <class T>
    T Column(std::int32_t level, T Row::*column) const {
        const Row* row = FindByLevel(level);
        return row != nullptr ? row->*column : T{};
    }
    // Tables authored as levels 1 to N: the maximum level is the number of rows.
    std::int32_t RowCount() const { return static_cast<std::int32_t>(levels.size()); }
};

}  // namespace Modules::Game::Common::DataObjects
