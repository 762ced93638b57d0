#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Modules::Game::Tutorial::Managers {
class TutorialManager;
}

namespace Modules::Game::Tutorial::Components {

// One step of the tutorial: its id, the step that must be done before it, when it shows and what completes
// it. The manager makes it hidden; the step decides by itself when to show.
class TutorialComponent : public Engine::Component {
public:
    std::string tutorialId;
    std::string tutorialIdPrevious;  // empty: no predecessor
    bool checkAtRuntime = false;     // the manager calls CheckRuntime() every frame

    void Awake() override;

    virtual void Show();
    virtual void Hide();
    virtual void CheckRuntime() {}
    // Bound to the step's continue control.
    virtual void Proceed();
    // Bound to the step's skip control: the whole tutorial is done.
    virtual void Skip();

    bool IsVisible() const;
    bool IsTutorialDone() const;
    bool IsPreviousTutorialDone() const;
    // No step is visible, this one is not done and its predecessor is.
    bool IsTutorialNext() const;

    Managers::TutorialManager* tutorialManager() const { return tutorialManager_.Get(); }

    template <class V>
    void Visit(V& v) {
        v("tutorialId", tutorialId);
        v("tutorialIdPrevious", tutorialIdPrevious);
        v("checkAtRuntime", checkAtRuntime);
    }

private:
    Engine::Ref<Managers::TutorialManager> tutorialManager_;
};

}  // namespace Modules::Game::Tutorial::Components
