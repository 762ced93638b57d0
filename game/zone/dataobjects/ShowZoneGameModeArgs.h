/*
 * Carries the id of the zone to show along with a game-mode switch; the default is 0.
 */
#pragma once

#include <cstdint>

#include "framework/gamemodes/GameModeArgs.h"

namespace Modules::Game::Zone::DataObjects {

struct ShowZoneGameModeArgs : Framework::GameModes::GameModeArgs {
    explicit ShowZoneGameModeArgs(std::int32_t id = 0) : zoneId(id) {}
    std::int32_t zoneId;
};

}  // namespace Modules::Game::Zone::DataObjects
