#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/tutorial/dataobjects/TutorialData.h"

namespace Modules::Game::GameState::Managers {
class GameStateManager;
}

namespace Modules::Game::Tutorial::Components {
class TutorialComponent;
}

namespace Modules::Game::Tutorial::Managers {

// Makes the tutorial's steps, keeps which of them are done in the saved "tutorial" document and tells every
// step when one finished. It knows nothing of what a step does: the chain is only each step's previous id.
class TutorialManager : public Framework::Services::ServiceBehaviour {
public:
    // The step templates, in order.
    std::vector<Engine::AssetRef<Engine::Template>> tutorialPrefabs;

    // The id of the step just marked done.
    Engine::Event<std::string> onTutorialDone;
    Engine::Event<> onTutorialComplete;

    void Awake() override;
    void Update() override;

    // The saved collection, or null without a save store. Looked up each time: a load or the console can
    // replace the document.
    DataObjects::TutorialDataCollection* tutorialDataCollection() const;

    bool IsAnyTutorialVisible() const;
    bool IsTutorialComplete() const { return CheckTutorialComplete(); }
    // Every created step done; true without steps.
    bool CheckTutorialComplete() const;
    bool IsTutorialDone(const std::string& tutorialId) const;
    void MarkDone(const std::string& tutorialId);
    // Skips the whole tutorial.
    void MarkAllDone();
    Components::TutorialComponent* FindById(const std::string& tutorialId) const;
    // The created steps, in the order of the templates.
    std::vector<Components::TutorialComponent*> tutorials() const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("tutorialPrefabs", tutorialPrefabs);
    }

private:
    void CreateTutorials();

    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
    std::vector<Engine::Ref<Components::TutorialComponent>> tutorials_;
    std::vector<Components::TutorialComponent*> stepping_;  // Update's copy of the steps
    // Steps done while a report is going round, reported next in order.
    std::deque<std::string> pendingDone_;
    bool reporting_ = false;
};

}  // namespace Modules::Game::Tutorial::Managers
