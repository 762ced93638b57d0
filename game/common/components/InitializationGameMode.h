#pragma once

#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "framework/gamemodes/GameModeBehaviour.h"

namespace Modules::Game::Common::Components {

// The mode that brings in the managers which are not services of the container: they are built when the
// game modes are created, after every service and before the default mode starts.
class InitializationGameMode : public Framework::GameModes::GameModeBehaviour {
public:
    std::vector<Engine::AssetRef<Engine::Template>> managerTemplates;

    void Awake() override;
    void Init() override;

    template <class V>
    void Visit(V& v) {
        GameModeBehaviour::Visit(v);
        v("managerTemplates", managerTemplates);
    }
};

}  // namespace Modules::Game::Common::Components
