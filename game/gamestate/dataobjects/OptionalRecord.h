#pragma once

#include <optional>
#include <type_traits>

#include "engine/data/Json.h"

namespace Modules::Game::GameState::DataObjects {

// A nested record that its owner creates on first use (a zone's queen and booster) is absent only in a record
// built in memory. Every record read from a document has it, even one written before the field existed: it
// then holds the defaults, exactly as an absent one is written. Writing never creates it.
template <class V, class T>
void VisitOptionalRecord(V& v, const char* name, std::optional<T>& field) {
    if constexpr (std::is_same_v<V, Engine::JsonReader>) {
        if (!field)
            field.emplace();
    }
    v(name, field);
}

}  // namespace Modules::Game::GameState::DataObjects
