// The manager's rules over plain steps made from small templates: the chain by previous ids, the saved
// record, and the completion and skip reports.

#include "game/tutorial/managers/TutorialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/testing/ServiceWorld.h"
#include "game/tutorial/components/TutorialComponent.h"

namespace Modules::Game::Tutorial {
namespace {

using Components::TutorialComponent;
using Managers::TutorialManager;

// Registers a template whose root carries the one component given as raw JSON, under the name that
// Make's references use. A failed ASSERT leaves only this helper, not the calling test.
void AddStepTemplate(const std::string& name, const std::string& component) {
    Engine::ContentReport report;
    auto t = Engine::Template::FromJson(
        Engine::Json::parse(R"({"name": ")" + name + R"(", "components": [)" + component + "]}"), name,
        "test", report);
    ASSERT_NE(t, nullptr);
    Engine::Assets::AddTemplate(std::move(t));
}

// JSON for a plain step; an empty previous id makes it a step without a predecessor.
std::string Step(const std::string& id, const std::string& previous) {
    return R"({"type": "TutorialComponent", "tutorialId": ")" + id + R"(", "tutorialIdPrevious": ")" +
           previous + R"("})";
}

// Runs the manager in a service world, with its events recorded in done and completed. The
// template registry is shared by all tests, so it is cleared before and after each one.
class TutorialManagerTest : public ::testing::Test, protected Testing::ServiceWorld {
protected:
    TutorialManagerTest() { Engine::Assets::Clear(); }
    ~TutorialManagerTest() override { Engine::Assets::Clear(); }

    // The manager over the named step templates, with every event it raises recorded.
    TutorialManager& Make(const std::vector<std::string>& prefabs) {
        // The list is filled in the callback because the manager makes its steps once, in Awake;
        // names added later would create nothing.
        manager = &AddService<TutorialManager>("Tutorial", [&](TutorialManager& m) {
            for (const auto& name : prefabs) m.tutorialPrefabs.emplace_back(name);
        });
        // Added after the manager is set up, so the lists hold only what the test itself causes.
        subscriptions.push_back(
            manager->onTutorialDone.Add([this](const std::string& id) { done.push_back(id); }));
        subscriptions.push_back(manager->onTutorialComplete.Add([this] { ++completed; }));
        return *manager;
    }
    TutorialComponent& StepOf(const std::string& id) {
        TutorialComponent* step = manager->FindById(id);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_NE(step, nullptr) << id;
        return *step;
    }

    Engine::LogCapture log;
    TutorialManager* manager = nullptr;
    std::vector<std::string> done;
    int completed = 0;
    // Holding these keeps the listeners attached; a test can clear the list to put its own in
    // their place.
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(TutorialManagerTest, WithoutStepsTheTutorialIsCompleteAtOnce) {
    const TutorialManager& m = Make({});
    // The completion check finds no step that is not done, so it answers true.
    EXPECT_TRUE(m.IsTutorialComplete());
    EXPECT_FALSE(m.IsAnyTutorialVisible());
    EXPECT_EQ(m.FindById("a"), nullptr);
}

TEST_F(TutorialManagerTest, StepsAreMadeHiddenInOrderAndATemplateWithoutAStepIsLeftOut) {
    AddStepTemplate("t/a", Step("a", ""));
    // This root has a component but no step, so the manager logs it by name and goes on to t/b.
    AddStepTemplate("t/plain", R"({"type": "RectTransform"})");
    AddStepTemplate("t/b", Step("b", "a"));
    TutorialManager& m = Make({"t/a", "t/plain", "t/b"});

    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Missing TutorialComponent: t/plain"), 1);
    const auto steps = m.tutorials();
    // Two of the three templates remain, and b moves up to index 1 without leaving a gap.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->tutorialId, "a");
    EXPECT_EQ(steps[1]->tutorialId, "b");
    for (auto* step : steps) {
        EXPECT_FALSE(step->IsVisible());
        EXPECT_EQ(step->gameObject().parent(), &m.gameObject());
        EXPECT_EQ(step->tutorialManager(), &m);
    }
    EXPECT_FALSE(m.IsTutorialComplete());
    // Nothing is visible and a names no predecessor, so its turn has come at once.
    EXPECT_TRUE(StepOf("a").IsTutorialNext());
    EXPECT_FALSE(StepOf("b").IsTutorialNext()) << "its previous step is not done";
}

TEST_F(TutorialManagerTest, MarkDoneRecordsHidesAndReportsOnceAndTheLastStepCompletes) {
    AddStepTemplate("t/a", Step("a", ""));
    AddStepTemplate("t/b", Step("b", "a"));
    TutorialManager& m = Make({"t/a", "t/b"});
    // Show only switches the object on, so a is visible but still not done.
    StepOf("a").Show();
    EXPECT_TRUE(m.IsAnyTutorialVisible());
    EXPECT_FALSE(StepOf("b").IsTutorialNext()) << "a step is visible";

    StepOf("a").Proceed();
    // Proceed has already marked a, so this second call returns at the done flag and raises
    // nothing.
    m.MarkDone("a");
    EXPECT_EQ(done, std::vector<std::string>{"a"}) << "done once";
    EXPECT_FALSE(StepOf("a").IsVisible());
    EXPECT_TRUE(StepOf("b").IsTutorialNext());
    EXPECT_EQ(completed, 0);

    // Step b was never shown; marking it works all the same, and as the last open step it triggers
    // completion.
    m.MarkDone("b");
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(m.IsTutorialComplete());
    // The early return also keeps completion from being raised again.
    m.MarkDone("b");
    EXPECT_EQ(completed, 1);

    // An id that no step carries is recorded too, and does not count against completion.
    m.MarkDone("gone");
    EXPECT_TRUE(m.IsTutorialDone("gone"));
    const auto* saved = gameState->tutorialDataCollection().FindById("a");
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->done);
}

TEST_F(TutorialManagerTest, AStepDoneWhileTheReportOfAnotherGoesRoundIsReportedAfterIt) {
    AddStepTemplate("t/a", Step("a", ""));
    AddStepTemplate("t/b", Step("b", "a"));
    TutorialManager& m = Make({"t/a", "t/b"});
    // A listener ahead of the recorders completes b as soon as it hears of a.
    subscriptions.clear();
    // While a is being reported, b is recorded at once but only queued for its report. The
    // recorder added next therefore hears a, then b; a nested report would have given it b first.
    subscriptions.push_back(m.onTutorialDone.Add([&](const std::string& id) {
        if (id == "a")
            m.MarkDone("b");
    }));
    subscriptions.push_back(m.onTutorialDone.Add([this](const std::string& id) { done.push_back(id); }));
    subscriptions.push_back(m.onTutorialComplete.Add([this] {
        ++completed;
        // Both steps are already recorded as done when a's report ends, but b is still in the
        // queue, which holds completion back until the recorder has two ids.
        EXPECT_EQ(done.size(), 2u) << "complete is reported after the last step";
    }));
    m.MarkDone("a");
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TutorialManagerTest, TwoStepsAfterTheSameOneTakeTurns) {
    AddStepTemplate("t/a", Step("a", ""));
    AddStepTemplate("t/b", Step("b", "a"));
    AddStepTemplate("t/c", Step("c", "a"));
    TutorialManager& m = Make({"t/a", "t/b", "t/c"});
    m.MarkDone("a");
    // Both name a as their previous step, so the chain alone does not decide between them;
    // visibility does.
    EXPECT_TRUE(StepOf("b").IsTutorialNext());
    EXPECT_TRUE(StepOf("c").IsTutorialNext());
    StepOf("b").Show();
    EXPECT_FALSE(StepOf("c").IsTutorialNext()) << "waits while b is shown";
    // Marking b also hides it, which frees the turn for c.
    m.MarkDone("b");
    EXPECT_TRUE(StepOf("c").IsTutorialNext());
}

TEST_F(TutorialManagerTest, SkipMarksEveryTemplateDoneHidesAllAndCompletesOnce) {
    AddStepTemplate("t/a", Step("a", ""));
    AddStepTemplate("t/b", Step("b", "a"));
    TutorialManager& m = Make({"t/a", "t/b"});
    // With b still open this raises no completion, so the single one counted below comes from the
    // skip.
    m.MarkDone("a");
    // Drops a's report, so anything in the list afterwards would come from the skip.
    done.clear();
    StepOf("b").Show();

    StepOf("b").Skip();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(done.empty()) << "a skip reports no single step";
    EXPECT_TRUE(m.IsTutorialDone("a"));
    EXPECT_TRUE(m.IsTutorialDone("b"));
    EXPECT_FALSE(m.IsAnyTutorialVisible());
    EXPECT_TRUE(m.IsTutorialComplete());
}

TEST_F(TutorialManagerTest, SavedStepsAreDoneAtStartAndAMissingPreviousStepHoldsItsFollower) {
    // Recorded before the manager exists, as a loaded save would be.
    gameState->tutorialDataCollection().GetOrCreate("a").done = true;
    AddStepTemplate("t/a", Step("a", ""));
    AddStepTemplate("t/b", Step("b", "removed"));
    TutorialManager& m = Make({"t/a", "t/b"});
    EXPECT_TRUE(StepOf("a").IsTutorialDone());
    EXPECT_FALSE(StepOf("a").IsTutorialNext());
    EXPECT_FALSE(StepOf("b").IsTutorialNext()) << "its previous step is no template and not recorded";
    // No step carries this id, so nothing is hidden, but the record is created and marked done,
    // and that is all b's check asks for.
    m.MarkDone("removed");
    EXPECT_TRUE(StepOf("b").IsTutorialNext());
}

}  // namespace
}  // namespace Modules::Game::Tutorial
