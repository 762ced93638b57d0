#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Modules::Game::BaseZone::DataObjects {

// The level table of a base building, a research or an exploration bee: rows keyed by an int `level`, looked
// up by exact match. Tables are authored in ascending level order; `Clear` and `Add` are for authoring tools.
template <class Row>
struct LevelRows {
    std::vector<Row> levels;

    // The first row, in list order, whose level equals `level`; null without one.
    const Row* FindByLevel(std::int32_t level) const {
        for (const Row& row : levels) {
            if (row.level == level)
                return &row;
        }
        return nullptr;
    }

    void Clear() { levels.clear(); }
    // Refused when the table already has a row for the level.
    void Add(Row row) {
        if (FindByLevel(row.level) == nullptr)
            levels.push_back(std::move(row));
    }
};

}  // namespace Modules::Game::BaseZone::DataObjects
