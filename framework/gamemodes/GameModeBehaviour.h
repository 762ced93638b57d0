#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/gamemodes/GameModeArgs.h"

namespace Modules::Framework::GameModes {

// One part of the game (legal step, world map, a zone). A mode is active exactly when its object is;
// overrides call the base first.
class GameModeBehaviour : public Engine::Component {
public:
    std::string gameModeId;

    virtual void Init();
    // `args` lives only for the call; a mode keeps copies of what it needs.
    virtual void Activate(const GameModeArgs* args);
    virtual void Deactivate();

    bool isActive() const;

    template <class V>
    void Visit(V& v) {
        v("gameModeId", gameModeId);
    }
};

}  // namespace Modules::Framework::GameModes
