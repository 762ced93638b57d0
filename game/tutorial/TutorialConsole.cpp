// Console command of the tutorial: which step is up, where its arrow points (the screen point to tap and the
// object under it) and which steps are done, so a script can follow the tutorial by its arrow alone.

#include <string>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/services/RequireService.h"
#include "game/tutorial/components/TutorialActionComponent.h"
#include "game/tutorial/components/TutorialStoryComponent.h"
#include "game/tutorial/managers/TutorialManager.h"

using Engine::Json;
namespace Components = Modules::Game::Tutorial::Components;

namespace {

// The tests are tried in order and the first match wins. None of the action classes tested here
// derives from another, so their order is free; a class derived from one of them would have to be
// tested before its base. A step class without a test of its own comes out as "step".
const char* KindOf(const Components::TutorialComponent& step) {
    if (dynamic_cast<const Components::TutorialStoryComponent*>(&step) != nullptr)
        return "story";
    if (dynamic_cast<const Components::TutorialUnlockGeneratorComponent*>(&step) != nullptr)
        return "unlock_generator";
    if (dynamic_cast<const Components::TutorialUpgradeGeneratorComponent*>(&step) != nullptr)
        return "upgrade_generator";
    if (dynamic_cast<const Components::TutorialUnlockStorageComponent*>(&step) != nullptr)
        return "unlock_storage";
    if (dynamic_cast<const Components::TutorialBuildWorkerComponent*>(&step) != nullptr)
        return "build_worker";
    return "step";
}

// An unset button gives a JSON null, so the key stays in the reply and a script can tell that
// there is no control to tap.
template <class Button>
Json PathOf(const Engine::ObjectRef<Button>& button) {
    const auto* control = button.Get();
    return control != nullptr ? Json(control->gameObject().Path()) : Json(nullptr);
}

// The shown step: its kind and what to tap, the arrow's point for an action, the controls for a story.
Json Current(const Components::TutorialComponent& step) {
    Json current{{"tutorialId", step.tutorialId}, {"kind", KindOf(step)}, {"path", step.gameObject().Path()}};
    if (const auto* story = dynamic_cast<const Components::TutorialStoryComponent*>(&step)) {
        current["continue"] = PathOf(story->continueButton);
        current["skip"] = PathOf(story->skipButton);
    }
    if (const auto* action = dynamic_cast<const Components::TutorialActionComponent*>(&step)) {
        const auto* arrow = action->tutorialArrow.Get();
        // The point is optional even when there is an arrow. The step switches the arrow's object
        // off when it has nothing to point at, so that state has to be checked besides the point;
        // otherwise a script could be sent to tap for an arrow the player does not see.
        const auto point = arrow != nullptr ? arrow->screenPoint() : std::nullopt;
        if (arrow != nullptr && arrow->gameObject().activeInHierarchy() && point)
            current["arrow"] = Json{{"x", point->x}, {"y", point->y}, {"target", arrow->targetPath()}};
        else
            current["arrow"] = nullptr;
    }
    return current;
}

// With skip left at false the command only reports and changes nothing.
struct TutorialArgs {
    bool skip = false;
    template <class V>
    void Visit(V& v) {
        v("skip", skip);
    }
};

// The skip is carried out before anything is read, so the reply describes the tutorial as it
// stands afterwards.
Json Tutorial(const Json& json, Engine::World&) {
    const auto args = Engine::Console::ReadArgs<TutorialArgs>(json);
    auto& manager =
        Modules::Framework::Services::RequireService<Modules::Game::Tutorial::Managers::TutorialManager>(
            "tutorial manager");
    // As the story panels' skip control does.
    if (args.skip)
        manager.MarkAllDone();
    Json current = nullptr;
    Json steps = Json::array();
    for (const auto* step : manager.tutorials()) {
        // Current gives an object, not null, so the null test keeps the first visible step. A
        // second visible one would still be listed below with "visible" true. With no step up,
        // "current" stays null.
        if (step->IsVisible() && current.is_null())
            current = Current(*step);
        // A step can be neither done nor visible, such as an upgrade step that waits for its
        // generator to be unlocked.
        steps.push_back({{"tutorialId", step->tutorialId},
                         {"kind", KindOf(*step)},
                         {"done", manager.IsTutorialDone(step->tutorialId)},
                         {"visible", step->IsVisible()}});
    }
    return Json{{"complete", manager.IsTutorialComplete()}, {"current", current}, {"steps", steps}};
}

// Initialising this constant is what enters the command in the console. Nothing reads the value,
// hence the attribute.
[[maybe_unused]] const bool registered = Engine::Console::Register(
    "tutorial",
    "The tutorial: the step shown now (\"current\": for an action step the screen point its arrow points at "
    "and the object there, for a story its continue and skip controls), every step and whether it is done, "
    "and whether the whole tutorial is: {\"cmd\":\"tutorial\"}; with \"skip\": true it is skipped first, as "
    "the skip button does.",
    Tutorial);

}  // namespace
