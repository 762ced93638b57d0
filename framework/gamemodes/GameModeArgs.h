#pragma once

namespace Modules::Framework::GameModes {

// What a mode is activated with; modes that need more derive from it.
struct GameModeArgs {
    virtual ~GameModeArgs() = default;
};

}  // namespace Modules::Framework::GameModes
