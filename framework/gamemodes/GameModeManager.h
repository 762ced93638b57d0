#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "framework/gamemodes/GameModeBehaviour.h"
#include "framework/gamemodes/events/GameModeEvents.h"
#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::GameModes {

// Creates every game mode when started, activates the default one, and switches between them.
class GameModeManager : public Services::ServiceBehaviour {
public:
    std::string defaultGameModeId;
    std::vector<Engine::AssetRef<Engine::Template>> gameModeTemplates;

    Engine::Event<Events::GameModeActivateEvent> onActivate;
    Engine::Event<Events::GameModeDeactivateEvent> onDeactivate;
    Engine::Event<Events::GameModeChangeEvent> onChange;

    void Start() override;

    void InitGameModes();
    void SwitchTo(const std::string& gameModeId, const GameModeArgs* args = nullptr);
    bool Exists(const std::string& gameModeId) const { return FindById(gameModeId) != nullptr; }
    GameModeBehaviour* FindById(const std::string& gameModeId) const;
    GameModeBehaviour* FindActiveGameMode() const;
    // The first active mode if it is a T; it does not look further for an active T.
    template <class T>
    T* FindActiveGameMode() const {
        return dynamic_cast<T*>(FindActiveGameMode());
    }
    std::vector<GameModeBehaviour*> gameModes() const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("defaultGameModeId", defaultGameModeId);
        v("gameModeTemplates", gameModeTemplates);
    }

private:
    std::vector<Engine::Ref<GameModeBehaviour>> gameModes_;
};

}  // namespace Modules::Framework::GameModes
