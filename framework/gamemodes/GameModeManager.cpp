/*
 * Turns a list of templates into mode objects and switches between them, deactivating the active
 * mode before activating the next. Start builds the modes before it activates the default, since
 * switching only finds modes already in gameModes_. The lookups walk that list in template order,
 * pass over empty references, and return the first match or null.
 */
#include "framework/gamemodes/GameModeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::GameModes {

void GameModeManager::Start() {
    InitGameModes();
    // For an unknown id SwitchTo would still raise onChange, with both ids empty.
    if (Exists(defaultGameModeId))
        SwitchTo(defaultGameModeId);
}

void GameModeManager::InitGameModes() {
    for (const auto& ref : gameModeTemplates) {
        const Engine::Template* t = ref.Get();
        Engine::ContentReport report;
        // Checked on the template, before anything is instantiated, so a bad entry leaves no
        // object behind and the loop goes on with the next.
        if (t == nullptr || !t->ReadRootComponent<GameModeBehaviour>(report)) {
            Engine::Log::Warning("Missing GameModeBehaviour: {0}", ref.name);
            continue;
        }
        Engine::GameObject* object = Engine::Instantiate(world(), *t, &gameObject());
        auto* mode = object != nullptr ? object->GetComponent<GameModeBehaviour>() : nullptr;
        if (mode == nullptr)
            continue;
        mode->Init();
        gameModes_.emplace_back(mode);
    }
}

void GameModeManager::SwitchTo(const std::string& gameModeId, const GameModeArgs* args) {
    std::string previous;
    std::string current;
    if (GameModeBehaviour* active = FindActiveGameMode();
        active != nullptr && active->gameModeId != gameModeId) {
        previous = active->gameModeId;
        active->Deactivate();
        onDeactivate.Raise(Events::GameModeDeactivateEvent{previous});
    }
    if (GameModeBehaviour* target = FindById(gameModeId); target != nullptr) {
        current = target->gameModeId;
        target->Activate(args);
        onActivate.Raise(Events::GameModeActivateEvent{gameModeId});
    }
    // Raised on every call, last: from A to B it carries A and B, from A to an unknown id A and an
    // empty string.
    onChange.Raise(Events::GameModeChangeEvent{previous, current});
}

GameModeBehaviour* GameModeManager::FindById(const std::string& gameModeId) const {
    for (const auto& mode : gameModes_) {
        if (mode && mode->gameModeId == gameModeId)
            return mode.Get();
    }
    return nullptr;
}

GameModeBehaviour* GameModeManager::FindActiveGameMode() const {
    for (const auto& mode : gameModes_) {
        if (mode && mode->isActive())
            return mode.Get();
    }
    return nullptr;
}

std::vector<GameModeBehaviour*> GameModeManager::gameModes() const {
    std::vector<GameModeBehaviour*> out;
    for (const auto& mode : gameModes_) {
        if (mode)
            out.push_back(mode.Get());
    }
    return out;
}

APIARY_REGISTER_COMPONENT(GameModeManager);

}  // namespace Modules::Framework::GameModes
