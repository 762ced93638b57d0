#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/data/Json.h"

// The fuzzer's bytes as the JSON the game's one reader makes of them; nothing for what it refuses.
inline std::optional<Engine::Json> ParseFuzzInput(const std::uint8_t* data, std::size_t size) {
    Engine::Json j;
    if (Engine::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size), j))
        return std::nullopt;
    return j;
}
