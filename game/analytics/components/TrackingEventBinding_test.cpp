// Authoring slips in the tracking wiring are named when the scene loads, instead of showing only as events
// that never arrive.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "framework/analytics/FacebookTracker.h"
#include "framework/services/ServiceContainer.h"
#include "game/analytics/components/TrackingEventBinding.h"
#include "game/analytics/managers/TrackingManager.h"

namespace {

using Modules::Game::Analytics::Components::TrackingEventBinding;
namespace FA = Modules::Framework::Analytics;

// Holds just enough of a world for a binding to wake: a service container and a tracking manager.
// The container comes first because the manager looks up its services through it in Awake.
class Binding : public ::testing::Test {
protected:
    Binding() {
        Engine::PreferenceStore::SetCurrent(&store);
        world.CreateObject("Services").AddComponent<Modules::Framework::Services::ServiceContainer>();
        world.CreateObject("Tracking").AddComponent<Modules::Game::Analytics::Managers::TrackingManager>();
    }
    // The current store is a global pointer to a member of this fixture, so it is cleared before
    // that member is destroyed.
    ~Binding() override { Engine::PreferenceStore::SetCurrent(nullptr); }

    // A bound child as the content makes it: fields set before it wakes.
    template <class Tracker>
    void Bind(const std::string& name, const std::string& event, std::int32_t status) {
        // The object stays detached until the tracker is on it as well, since Awake searches the
        // same object for trackers of numbers. Adopting it earlier would miss the third kind of
        // warning.
        auto object = world.CreateDetached(name);
        auto& binding = object->AddComponent<TrackingEventBinding>();
        binding.trackingEvent = event;
        binding.status = status;
        object->AddComponent<Tracker>();
        world.Adopt(std::move(object), nullptr);
    }

    // Declared first, so the capture is in place before the world exists and outlives it.
    Engine::LogCapture log;
    Engine::MemoryPreferenceStore store;
    Engine::World world;
};

// Each bad object breaks one rule: a name wrong only in the case of one letter, a status just
// above the top value 2, and an integer tracker on an event without a number. "Fine" shares that
// event but its tracker needs no value. The counts of 1 also catch a warning logged twice.
TEST_F(Binding, AnUnknownEventAStatusOutOfRangeAndANumberTrackerOnTheTutorialAreWarnedAbout) {
    Bind<FA::FacebookTrackerVoid>("Fine", "TutorialComplete", 1);
    Bind<FA::FacebookTrackerVoid>("Typo", "QueenLevelup", 1);
    Bind<FA::FacebookTrackerVoid>("Status", "BuildWorker", 3);
    Bind<FA::FacebookTrackerInt>("Numbers", "TutorialComplete", 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "/Typo: no tracking event is called \"QueenLevelup\""), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "/Status: status 3 is none of 0 (start), 1 (complete), 2 (fail)"),
              1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "/Numbers: a tracker of numbers is bound to TutorialComplete, which has none"),
              1);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "/Fine"));
}

}  // namespace
