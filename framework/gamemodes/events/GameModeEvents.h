/*
 * Plain payloads for the mode manager's three events; modes are named by their ids.
 */
#pragma once

#include <string>

namespace Modules::Framework::GameModes::Events {

struct GameModeActivateEvent {
    std::string gameModeId;
};

struct GameModeDeactivateEvent {
    std::string gameModeId;
};

// An id is empty if no mode was left, or none entered.
struct GameModeChangeEvent {
    std::string gameModeIdPrevious;
    std::string gameModeIdCurrent;
};

}  // namespace Modules::Framework::GameModes::Events
