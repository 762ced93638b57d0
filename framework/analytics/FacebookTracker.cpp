/*
 * Sends a configured app event when a tracker's Track is called. Each variant first asks
 * ShouldTrack, the two with a value then compare it with trackValue, and Send resolves the name
 * and hands it to the manager's SDK.
 */
#include "framework/analytics/FacebookTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/analytics/FacebookManager.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Analytics {

bool FacebookTracker::ShouldTrack() const {
    const auto* manager = Services::ServiceContainer::Get<FacebookManager>();
    return manager != nullptr && manager->IsReceiving();
}

void FacebookTracker::Send() const {
    const std::string& name = eventNameMapped();
    // A number outside the name table is logged with the object's path and dropped, so no nameless
    // event goes out.
    if (name.empty()) {
        Engine::Log::Warning("Facebook tracker {0}: the event number {1} has no name", gameObject().Path(),
                             static_cast<std::int32_t>(eventName));
        return;
    }
    // The manager is not checked for null here, so callers must have had true from ShouldTrack
    // first.
    Services::ServiceContainer::Get<FacebookManager>()->sdk().LogAppEvent(name, 1.0, {});
}

void FacebookTrackerVoid::Track() const {
    if (ShouldTrack())
        Send();
}

void FacebookTrackerInt::Track(std::int32_t value) const {
    if (ShouldTrack() && value == trackValue)
        Send();
}

void FacebookTrackerString::Track(const std::string& value) const {
    if (ShouldTrack() && value == trackValue)
        Send();
}

APIARY_REGISTER_COMPONENT(FacebookTrackerVoid);
APIARY_REGISTER_COMPONENT(FacebookTrackerInt);
APIARY_REGISTER_COMPONENT(FacebookTrackerString);

}  // namespace Modules::Framework::Analytics
