#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Modules::Game::Analytics::Components {

// The authored wiring between one tracking event and the trackers on the same object: when the event is
// raised, each tracker here is asked to report it. Its number (a level, a count, a zone id) goes to the
// integer and level trackers as it is and to the string and progression trackers as text; an event without
// a number gives those `progressId`. The progression trackers send `status` (0 start, 1 complete, 2 fail).
class TrackingEventBinding : public Engine::Component {
public:
    // "QueenLevelUp", "BuildWorker", "UnlockZone", "VideoWatched" or "TutorialComplete".
    std::string trackingEvent;
    std::int32_t status = 1;
    std::string progressId;

    void Awake() override;

    // Hands the event to every tracker on this object; `value` is none for an event without a number.
    void Report(const std::int32_t* value) const;

    template <class V>
    void Visit(V& v) {
        v("trackingEvent", trackingEvent);
        v("status", status);
        v("progressId", progressId);
    }
};

}  // namespace Modules::Game::Analytics::Components
