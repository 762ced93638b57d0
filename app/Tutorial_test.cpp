// The tutorial played the way a new player plays it, from a fresh store: every tap lands where the console
// says the arrow points (or on the story panel's continue button), never on a building or button picked by
// the test. Each run ends as the game ends, so the second run on the same store reads what the first saved.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ConsoleSession.h"
#include "app/QuitGame.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Scenes.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/PointerDispatcher.h"

namespace {

using Engine::Json;

constexpr float kFrame = 0.05f;

// One store, and one run of the shipped game over it at a time.
class TutorialPlay : public ::testing::Test {
protected:
    TutorialPlay() {
        Engine::UnixClock::Set(1'700'000'000);
        Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
        Engine::Assets::Clear();
        Engine::PreferenceStore::SetCurrent(&store);
    }
    ~TutorialPlay() override {
        world.reset();
        Engine::PreferenceStore::SetCurrent(nullptr);
        Engine::Content::SetRoot(previousRoot);
        Engine::Assets::Clear();
        Engine::UnixClock::Release();
    }

    // Starts the game on the store; the previous run, if any, ends first the way every run ends.
    void StartRun() {
        EndRun();
        world = std::make_unique<Engine::World>();
        world->System<Engine::PointerDispatcher>();
        ASSERT_TRUE(world->System<Engine::Scenes>().Load("main"));
        world->System<ConsoleSession>().deltaTime = kFrame;
        world->StepFrames(2, kFrame);
    }
    void EndRun() {
        if (world != nullptr)
            QuitGame(*world);
        world.reset();
    }

    Json Do(const Json& command) {
        Json answer = Engine::Console::ExecuteLine(command.dump(), *world);
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    void Step(double seconds) { Do({{"cmd", "step"}, {"seconds", seconds}}); }
    // A tap on zone 2's marker on the world map.
    void EnterZone2() {
        Step(1);
        const std::string sign = "/Main/Services/GameModeManager/WorldMapGameMode/Map/Zone2/Sign";
        const Json answer = Do({{"cmd", "tap"}, {"path", sign}});
        // The marker takes the tap on its sign.
        const std::string hit = answer.value("hit", "");
        EXPECT_TRUE(!hit.empty() && sign.rfind(hit, 0) == 0) << answer.dump();
        Step(3);
        EXPECT_EQ(Do({{"cmd", "mode"}})["active"], "workerzone");
    }
    // The first start of the store asks for consent: a tap on the popup's accept button, after which a new
    // player stands in worker zone 2, the map out of sight.
    void AcceptLegal() {
        Step(1);
        const Json legal = Do({{"cmd", "legal"}});
        ASSERT_EQ(legal["mode"], "legal");
        ASSERT_TRUE(legal["acceptButton"].is_string()) << legal.dump();
        const std::string button = legal["acceptButton"];
        const Json answer = Do({{"cmd", "tap"}, {"path", button}});
        EXPECT_EQ(answer.value("hit", "").rfind(button, 0), 0u) << answer.dump();
        Step(1);
        InZone2();
    }
    // A player who has not finished the tutorial starts in zone 2.
    void InZone2() {
        const Json mode = Do({{"cmd", "mode"}});
        EXPECT_EQ(mode["active"], "workerzone");
        EXPECT_EQ(Do({{"cmd", "zone"}, {"zoneId", 2}})["shown"], true);
    }
    Json Current() { return Do({{"cmd", "tutorial"}})["current"]; }
    // A tap on what the shown step asks for: its continue button, or the point under its arrow. Answers the
    // id of the step it tapped for; empty when the step had nothing to tap yet.
    std::string TapWhatTheTutorialAsks() {
        const Json current = Current();
        if (current.is_null())
            return "";
        if (current["kind"] == "story") {
            const std::string button = current["continue"];
            const Json answer = Do({{"cmd", "tap"}, {"path", button}});
            EXPECT_EQ(answer.value("hit", "").rfind(button, 0), 0u) << answer.dump();
            return current["tutorialId"];
        }
        const Json& arrow = current["arrow"];
        if (arrow.is_null())
            return "";
        const Json answer = Do({{"cmd", "tap"}, {"x", arrow["x"]}, {"y", arrow["y"]}});
        const std::string target = arrow["target"];
        EXPECT_EQ(answer.value("hit", "").rfind(target, 0), 0u)
            << "the arrow points at " << target << " -> " << answer.dump();
        return current["tutorialId"];
    }
    std::vector<std::string> DoneSteps() {
        std::vector<std::string> ids;
        const Json answer = Do({{"cmd", "state"}, {"document", "tutorial"}});
        for (const Json& item : answer["value"]["items"])
            if (item["done"].get<bool>())
                ids.push_back(item["tutorialId"]);
        return ids;
    }

    std::string previousRoot = Engine::Content::Root();
    Engine::MemoryPreferenceStore store;
    Engine::LogCapture log;
    std::unique_ptr<Engine::World> world;
};

const std::vector<std::string> kChain = {"welcome",           "build_worker",   "unlock_generator",
                                         "upgrade_generator", "unlock_storage", "well_done"};

TEST_F(TutorialPlay, FollowingTheArrowFromAFreshStoreEndsTheTutorialAndTheNextRunShowsNoStep) {
    StartRun();
    EXPECT_TRUE(Current().is_null()) << "nothing shows behind the legal screen";
    AcceptLegal();

    // Tap what is asked, let the game run a moment, and again, until the tutorial says it is complete. A
    // price button that is still greyed out takes the tap and does nothing; the honey comes in meanwhile.
    std::vector<std::string> shown;
    for (int i = 0; i < 400 && !Do({{"cmd", "tutorial"}})["complete"].get<bool>(); ++i) {
        const Json current = Current();
        if (!current.is_null() && (shown.empty() || shown.back() != current["tutorialId"]))
            shown.push_back(current["tutorialId"]);
        TapWhatTheTutorialAsks();
        Step(1);
    }
    const Json answer = Do({{"cmd", "tutorial"}});
    ASSERT_TRUE(answer["complete"].get<bool>()) << answer.dump();
    EXPECT_EQ(shown, kChain) << "every step was shown once, in the order of the chain";
    EXPECT_TRUE(answer["current"].is_null());
    EXPECT_EQ(DoneSteps(), kChain);
    const Json zone = Do({{"cmd", "zone"}, {"zoneId", 2}});
    EXPECT_EQ(zone["workers"].size(), 1u);
    EXPECT_EQ(zone["generators"][1]["level"], 2);
    EXPECT_EQ(zone["storages"][0]["level"], 1);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""));

    // The next start on the same store: the zone is the player's, and no step comes up.
    StartRun();
    EnterZone2();
    const Json again = Do({{"cmd", "tutorial"}});
    EXPECT_TRUE(again["complete"].get<bool>());
    EXPECT_TRUE(again["current"].is_null());
    Step(10);
    EXPECT_TRUE(Current().is_null());
}

TEST_F(TutorialPlay, QuittingInTheMiddleOfAStepResumesAtThatStep) {
    StartRun();
    AcceptLegal();
    ASSERT_EQ(TapWhatTheTutorialAsks(), "welcome");
    Step(1);
    Json current = Current();
    ASSERT_EQ(current["tutorialId"], "build_worker");
    // The hive's popup is open when the game ends: the bee was never bought.
    TapWhatTheTutorialAsks();
    Step(1);
    ASSERT_EQ(Do({{"cmd", "popups"}})["popups"].size(), 1u);

    StartRun();
    EXPECT_EQ(DoneSteps(), std::vector<std::string>{"welcome"});
    InZone2();
    Step(2);
    current = Current();
    ASSERT_EQ(current["tutorialId"], "build_worker") << "the story is not told again";
    ASSERT_FALSE(current["arrow"].is_null());
    EXPECT_EQ(current["arrow"]["target"], "/WorkerZone2/Base");
    EXPECT_EQ(TapWhatTheTutorialAsks(), "build_worker");
    Step(1);
    EXPECT_EQ(TapWhatTheTutorialAsks(), "build_worker") << "the popup's bee button";
    Step(1);
    EXPECT_EQ(Current()["tutorialId"], "unlock_generator");
}

}  // namespace
