/*
 * Creates the tutorial steps as hidden children, records the finished ones in the game state's
 * collection and reports them. A step's Proceed and Skip arrive here as MarkDone and MarkAllDone,
 * which record first, then hide, then raise events. No next step is chosen here: listeners of
 * onTutorialDone check for themselves whether their turn has come. Created steps are held by
 * reference, and the walks over them pass by those that are gone.
 */
#include "game/tutorial/managers/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/gamestate/GameStateManager.h"
#include "game/tutorial/components/TutorialComponent.h"

namespace Modules::Game::Tutorial::Managers {

using Framework::Services::ServiceContainer;

namespace {
// Whether the template's root carries a step, and its id.
bool ReadStepId(const Engine::Template& step, std::string& tutorialId) {
    Engine::ContentReport report;
    // Reads the id from the template itself, so a step need not be created to learn it; on false
    // tutorialId is left as it was.
    auto component = step.ReadRootComponent<Components::TutorialComponent>(report);
    if (component == nullptr)
        return false;
    tutorialId = component->tutorialId;
    return true;
}
}  // namespace

void TutorialManager::Awake() {
    // Fetched before the steps are made, so their done state can already be read while they are
    // being created.
    gameState_ = ServiceContainer::Get<GameState::Managers::GameStateManager>();
    CreateTutorials();
}

void TutorialManager::CreateTutorials() {
    for (const auto& prefab : tutorialPrefabs) {
        const Engine::Template* step = prefab.Get();
        std::string tutorialId;
        if (step == nullptr || !ReadStepId(*step, tutorialId)) {
            // A template that does not resolve has no name of its own to log, so the reference's
            // name is used. The loop goes on, and one bad entry does not cost the others.
            Engine::Log::Error("Missing TutorialComponent: {0}",
                               step != nullptr ? step->name() : prefab.name);
            continue;
        }
        Engine::GameObject* object = Engine::Instantiate(world(), *step, &gameObject());
        auto* component = object != nullptr ? object->GetComponent<Components::TutorialComponent>() : nullptr;
        if (component == nullptr)
            continue;
        tutorials_.emplace_back(component);
        object->SetActive(false);
    }
}

void TutorialManager::Update() {
    // The steps as they stand now (a check may enable or disable steps), in a list kept between frames.
    stepping_.clear();
    for (const auto& ref : tutorials_) {
        if (auto* step = ref.Get())
            stepping_.push_back(step);
    }
    for (auto* step : stepping_) {
        if (step->checkAtRuntime)
            step->CheckRuntime();
    }
}

DataObjects::TutorialDataCollection* TutorialManager::tutorialDataCollection() const {
    auto* gameState = gameState_.Get();
    return gameState != nullptr ? &gameState->tutorialDataCollection() : nullptr;
}

bool TutorialManager::IsAnyTutorialVisible() const {
    for (auto* step : tutorials()) {
        if (step->IsVisible())
            return true;
    }
    return false;
}

bool TutorialManager::CheckTutorialComplete() const {
    // Goes by the created steps, not by the saved records, so a record whose id no step carries
    // has no influence.
    for (auto* step : tutorials()) {
        if (!IsTutorialDone(step->tutorialId))
            return false;
    }
    return true;
}

bool TutorialManager::IsTutorialDone(const std::string& tutorialId) const {
    const auto* collection = tutorialDataCollection();
    const auto* data = collection != nullptr ? collection->FindById(tutorialId) : nullptr;
    return data != nullptr && data->done;
}

void TutorialManager::MarkDone(const std::string& tutorialId) {
    auto* collection = tutorialDataCollection();
    if (collection == nullptr)
        return;
    {
        // The block ends the reference's life before any handler runs, as a handler may add
        // records to the same collection.
        DataObjects::TutorialData& data = collection->GetOrCreate(tutorialId);
        if (data.done)
            return;
        data.done = true;
    }
    // Recorded before the step hides: a handler of its hiding already sees it done.
    if (auto* step = FindById(tutorialId))
        step->Hide();
    // A step done at once as the previous one's report goes round is reported after it, so every listener
    // hears the steps in the order they were done.
    pendingDone_.push_back(tutorialId);
    // The outer call's loop below picks up the id just queued.
    if (reporting_)
        return;
    reporting_ = true;
    while (!pendingDone_.empty()) {
        const std::string id = pendingDone_.front();
        // Taken off before the raise, so an empty queue afterwards means no listener finished
        // another step. If a listener of a marks b, the queue holds b after a's report: completion
        // waits, b is reported next, and only then is the check made.
        pendingDone_.pop_front();
        onTutorialDone.Raise(id);
        if (pendingDone_.empty() && CheckTutorialComplete())
            onTutorialComplete.Raise();
    }
    reporting_ = false;
}

void TutorialManager::MarkAllDone() {
    if (auto* collection = tutorialDataCollection()) {
        // Walks the templates instead of the created steps, so a step that could not be created is
        // recorded as well. The flags are set directly, without onTutorialDone, so no follower
        // enters during a skip.
        for (const auto& prefab : tutorialPrefabs) {
            std::string tutorialId;
            if (const Engine::Template* step = prefab.Get(); step != nullptr && ReadStepId(*step, tutorialId))
                collection->GetOrCreate(tutorialId).done = true;
        }
    }
    // Hidden only after every record is set, so a handler of the hiding finds the whole tutorial
    // done.
    for (auto* step : tutorials()) step->Hide();
    onTutorialComplete.Raise();
}

Components::TutorialComponent* TutorialManager::FindById(const std::string& tutorialId) const {
    for (auto* step : tutorials()) {
        if (step->tutorialId == tutorialId)
            return step;
    }
    return nullptr;
}

std::vector<Components::TutorialComponent*> TutorialManager::tutorials() const {
    std::vector<Components::TutorialComponent*> out;
    for (const auto& ref : tutorials_) {
        if (auto* step = ref.Get())
            out.push_back(step);
    }
    return out;
}

APIARY_REGISTER_COMPONENT(TutorialManager);

}  // namespace Modules::Game::Tutorial::Managers
