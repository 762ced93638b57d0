/*
 * Links one event of the TrackingManager, chosen by its authored name, to the trackers on the same
 * object. Awake subscribes once and warns about wiring that cannot work; each raise then runs
 * Report, which finds the trackers anew and calls each by its concrete type. The event name must
 * therefore be set before Awake, while status and progressId are read at every report.
 */
#include "game/analytics/components/TrackingEventBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/analytics/FacebookTracker.h"
#include "framework/analytics/GameAnalyticsTracker.h"
#include "framework/services/ServiceContainer.h"
#include "game/analytics/managers/TrackingManager.h"

namespace Modules::Game::Analytics::Components {

namespace FA = Framework::Analytics;

// Without a tracking manager this returns before the checks below, so authoring slips are not
// warned about either.
void TrackingEventBinding::Awake() {
    auto* tracking = Framework::Services::ServiceContainer::Get<Managers::TrackingManager>();
    if (tracking == nullptr)
        return;
    // Report gets the address of the lambda's own parameter, valid only during the call, so it
    // must not be kept.
    const auto withValue = [this](std::int32_t value) { Report(&value); };
    if (trackingEvent == "QueenLevelUp")
        tracking->onTrackQueenLevelUp.Add(withValue, this);
    else if (trackingEvent == "BuildWorker")
        tracking->onTrackBuildWorker.Add(withValue, this);
    else if (trackingEvent == "UnlockZone")
        tracking->onTrackUnlockZone.Add(withValue, this);
    else if (trackingEvent == "VideoWatched")
        tracking->onTrackVideoWatched.Add(withValue, this);
    else if (trackingEvent == "TutorialComplete")
        tracking->onTrackTutorialComplete.Add([this] { Report(nullptr); }, this);
    else
        Engine::Log::Warning("{0}: no tracking event is called \"{1}\"", gameObject().Path(), trackingEvent);
    // Authoring slips that would otherwise only show as events that never arrive.
    if (status < 0 || status > 2)
        Engine::Log::Warning("{0}: status {1} is none of 0 (start), 1 (complete), 2 (fail)",
                             gameObject().Path(), status);
    // Report passes no number for this event and its two number branches demand one, so such a
    // tracker would stay silent at run time.
    if (trackingEvent == "TutorialComplete") {
        for (auto* tracker : gameObject().GetComponents<FA::AnalyticsTracker>()) {
            if (dynamic_cast<FA::FacebookTrackerInt*>(tracker) != nullptr ||
                dynamic_cast<FA::GameAnalyticsLevelProgressionTracker*>(tracker) != nullptr)
                Engine::Log::Warning("{0}: a tracker of numbers is bound to TutorialComplete, which has none",
                                     gameObject().Path());
        }
    }
}

void TrackingEventBinding::Report(const std::int32_t* value) const {
    // A level of 7 becomes "7"; with no number the authored progressId stands in.
    const std::string text = value != nullptr ? std::to_string(*value) : progressId;
    for (auto* tracker : gameObject().GetComponents<FA::AnalyticsTracker>()) {
        if (!tracker->enabled())
            continue;
        // Each tracker gets at most one Track call, from the first branch that fits. The number
        // branches test `value` inside the condition, so without a number they fall through to the
        // later casts and nothing dereferences null.
        if (const auto* t = dynamic_cast<FA::FacebookTrackerVoid*>(tracker))
            t->Track();
        else if (const auto* t = dynamic_cast<FA::FacebookTrackerInt*>(tracker);
                 t != nullptr && value != nullptr)
            t->Track(*value);
        else if (const auto* t = dynamic_cast<FA::FacebookTrackerString*>(tracker))
            t->Track(text);
        else if (auto* t = dynamic_cast<FA::GameAnalyticsLevelProgressionTracker*>(tracker);
                 t != nullptr && value != nullptr)
            t->Track(*value, static_cast<FA::LevelProgressionStatus>(status));
        else if (auto* t = dynamic_cast<FA::GameAnalyticsProgressionTracker*>(tracker))
            t->Track(text, static_cast<FA::ProgressionStatus>(status));
    }
}

APIARY_REGISTER_COMPONENT(TrackingEventBinding);

}  // namespace Modules::Game::Analytics::Components
