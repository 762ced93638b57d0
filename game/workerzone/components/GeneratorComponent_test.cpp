/*
 * Exercises generators inside a whole meadow zone, with real managers and a stepped clock. Most
 * checks write the manager's record directly, step the world or raise an event, then read the
 * record or the child objects back. Because showing the zone runs a first frame, and with it a
 * first production tick, starting amounts that matter are set before Show, and values written
 * after it hold only until the next tick.
 */
#include "game/workerzone/components/GeneratorComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/testing/ArgsPopup.h"
#include "game/workerzone/testing/BuildingsWorld.h"

namespace Modules::Game::WorkerZone::Components {
namespace {

constexpr float kFrame = 0.1f;

class GeneratorComponentTest : public ::testing::Test {
protected:
    GeneratorComponentTest() { world.Start(); }

    // The meadow shown and started.
    WorkerZoneComponent& Show() {
        // The step runs Awake, Start and the first Update, so amounts have already been through
        // one tick when this returns.
        zone = world.ShowMeadow().GetComponent<WorkerZoneComponent>();
        world.game.world.Step(kFrame);
        return *zone;
    }
    GeneratorComponent& generator(std::int32_t generatorId) const {
        // Needs Show first and an id that exists in the meadow, as neither pointer is checked.
        return *zone->FindGeneratorById(generatorId);
    }
    DataObjects::GeneratorData& record(std::int32_t generatorId) const {
        // Comes from the manager and not from the zone, so it works before Show and after Leave.
        return *world.generators->GetGeneratorDataById(generatorId);
    }
    void Leave() {
        // The step after Destroy lets the removal take effect; zone is then cleared because it
        // would point at a destroyed component.
        world.game.world.Destroy(zone->gameObject());
        world.game.world.Step(kFrame);
        zone = nullptr;
    }
    Testing::ArgsPopup* OpenPopup(const std::string& popupId) const {
        return world.popups->Find<Testing::ArgsPopup>(popupId);
    }

    Engine::LogCapture log;
    Testing::BuildingsWorld world;
    WorkerZoneComponent* zone = nullptr;
};

TEST_F(GeneratorComponentTest, ProducesOnceASecondUpToItsCapacityWhileTheZoneIsShown) {
    // Level 1 of type 211: production 1, capacity 20.
    record(2101).amount = 15;
    Show();
    // The same address, not just equal values: the component must write into the manager's own
    // record.
    ASSERT_EQ(generator(2101).generatorData(), &record(2101));
    EXPECT_EQ(record(2101).amount, 16);  // the first tick comes with the first frame

    // Watch every 0.1 s frame for 8 seconds: each tick adds one full production, ticks come a second
    // apart (to the next frame), and the amount stops at the capacity.
    std::vector<double> tickTimes{world.game.world.time().time};
    // tickTimes already holds the time of the first tick, seen inside Show, so the gap before the
    // second tick is measured too.
    double last = record(2101).amount;
    for (int frame = 0; frame < 80; ++frame) {
        // Gaps are at most about 1.1 s, so 8 seconds hold at least seven ticks; four reach the
        // capacity and the rest must change nothing.
        world.game.world.Step(kFrame);
        const double now = record(2101).amount;
        ASSERT_LE(now, 20);
        if (now != last) {
            EXPECT_EQ(now - last, 1);
            tickTimes.push_back(world.game.world.time().time);
        }
        last = now;
    }
    ASSERT_EQ(tickTimes.size(), 5u);  // 16 to 20, then nothing more
    for (std::size_t i = 1; i < tickTimes.size(); ++i) {
        // A tick is due one second after the last and waits for the next frame, hence a gap
        // between 1 and 1 + kFrame, with a little slack for rounding.
        EXPECT_GE(tickTimes[i] - tickTimes[i - 1], 1.0f - 1e-4f);
        EXPECT_LE(tickTimes[i] - tickTimes[i - 1], 1.0f + kFrame + 1e-4f);
    }
    EXPECT_EQ(record(2101).amount, 20);

    // Gone with the zone: nothing more is produced.
    record(2101).amount = 3;
    // The 3 set here is far below the capacity of 20, so a tick that still ran would show in the
    // amount.
    Leave();
    world.game.world.StepSeconds(5, kFrame);
    EXPECT_EQ(record(2101).amount, 3);
}

TEST_F(GeneratorComponentTest, ATickAddsOneProductionHoweverLongTheFrameAndNeverPassesTheCapacity) {
    // Level 2 of type 211: production 5, capacity 12.
    record(2101).level = 2;
    record(2101).amount = 10;
    record(2103).amount = 0;  // type 212 level 2: production 4, capacity 80
    Show();
    // 10 + 5 would be 15; the capacity cuts it to 12.
    EXPECT_EQ(record(2101).amount, 12);
    EXPECT_EQ(record(2103).amount, 4);
    // Five seconds at 4 a second would give 20 more, but the single Update adds only 4.
    world.game.world.Step(5);  // one late frame
    EXPECT_EQ(record(2101).amount, 12);
    EXPECT_EQ(record(2103).amount, 8);
    world.game.world.Step(0.5f);  // within the second after that tick
    EXPECT_EQ(record(2103).amount, 8);
    // 0.5 + 0.6 is 1.1 s since the last tick, past the one second wait, so 8 becomes 12.
    world.game.world.Step(0.6f);
    EXPECT_EQ(record(2103).amount, 12);
}

TEST_F(GeneratorComponentTest, ALockedGeneratorHasNoCapacityAndLosesWhatItHeldOnItsFirstTick) {
    EXPECT_EQ(record(2102).amount, 100);
    Show();
    // The tick inside Show takes the smaller of the grown amount and the capacity of 0.
    EXPECT_EQ(record(2102).amount, 0);
    EXPECT_FALSE(generator(2102).isUnlocked());
    EXPECT_FALSE(generator(2102).isCollectable());
}

TEST_F(GeneratorComponentTest, CollectableAboveOneHundredthAndBeesTakeAtMostWhatIsThere) {
    Show();
    GeneratorComponent& g = generator(2101);
    struct Case {
        std::int32_t level;
        double amount;
        bool collectable;
    };
    // The last case holds plenty but has level 0: the lock alone rules out collecting.
    for (const Case& c : {Case{1, 0, false}, Case{1, 0.01, false}, Case{1, 0.011, true}, Case{1, 7, true},
                          Case{0, 50, false}}) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.amount);
        // No step runs inside the loop, so no tick can alter the amount, and the getters must read
        // the record live.
        record(2101).level = c.level;
        record(2101).amount = c.amount;
        EXPECT_EQ(g.isCollectable(), c.collectable);
        EXPECT_EQ(g.amount(), c.amount);
    }

    record(2101).level = 1;
    record(2101).amount = 20;
    // 20 gives 5 and keeps 15, then a request for 50 gets those 15, and the empty generator gives
    // 0.
    EXPECT_EQ(g.SubtractAmount(5), 5);
    EXPECT_EQ(record(2101).amount, 15);
    EXPECT_EQ(g.SubtractAmount(50), 15);
    EXPECT_EQ(record(2101).amount, 0);
    EXPECT_EQ(g.SubtractAmount(1), 0);

    // A generator without a record holds nothing and gives nothing.
    auto& stray = world.game.world.CreateObject("Stray").AddComponent<GeneratorComponent>();
    // Setting the id after AddComponent is enough, since it is read again at each lookup. The step
    // then runs Start and Update without a record, display or effects, which must not crash.
    stray.generatorId = 9999;
    world.game.world.Step(kFrame);
    EXPECT_EQ(stray.generatorData(), nullptr);
    EXPECT_EQ(stray.amount(), 0);
    EXPECT_EQ(stray.SubtractAmount(10), 0);
    EXPECT_FALSE(stray.isUnlocked());
}

TEST_F(GeneratorComponentTest, ParticlesShowWhileUnlockedFirefliesWhileLockedAndFollowTheUnlock) {
    Show();
    const auto shown = [this](std::int32_t id, const char* child) {
        // activeSelf reads the child's own switch, the one UpdateParticles sets.
        return generator(id).gameObject().Find(child)->activeSelf();
    };
    EXPECT_TRUE(shown(2101, "Particles"));
    EXPECT_FALSE(shown(2101, "Fireflies"));
    EXPECT_FALSE(shown(2102, "Particles"));
    EXPECT_TRUE(shown(2102, "Fireflies"));

    world.SetBalance(1, 1000);
    // No step follows before the checks, so only the event handler can have switched the children.
    world.generators->UnlockGenerator(2102);
    EXPECT_TRUE(shown(2102, "Particles"));  // at once, with the event
    EXPECT_FALSE(shown(2102, "Fireflies"));
}

// The picture follows the level: the locked look at 0, one frame per level after, the last frame beyond the
// list; a generator without a list of looks (the heath's) is left alone.
TEST_F(GeneratorComponentTest, ThePictureShowsTheLevelAndFollowsUnlockAndUpgrade) {
    Show();
    const auto look = [this](std::int32_t id) {
        // Reads the name of the sprite really drawn, so the level, the frame list and the renderer
        // are checked together.
        return generator(id).gameObject().Find("Look")->GetComponent<Engine::SpriteRenderer>()->sprite.name;
    };
    EXPECT_EQ(look(2101), "bud");
    EXPECT_EQ(look(2102), "locked");
    world.SetBalance(1, 1e6);
    world.generators->UnlockGenerator(2102);
    EXPECT_EQ(look(2102), "bud");
    world.generators->UpgradeGenerator(2102);
    EXPECT_EQ(look(2102), "bloom");
    world.generators->UpgradeGenerator(2102);
    // Proves that the second upgrade went through; otherwise an unchanged "bloom" could just mean
    // that it was refused.
    ASSERT_EQ(record(2102).level, 3);
    EXPECT_EQ(look(2102), "bloom");
}

TEST_F(GeneratorComponentTest, ATapOpensTheUnlockPopupWhenLockedAndTheUpgradePopupWhenUnlocked) {
    Show();
    // The locked generator is tapped first, so that the upgrade popup can be seen to be absent
    // before the second tap opens it.
    generator(2102).interactable->onInteraction.Raise();
    ASSERT_NE(OpenPopup("unlock_generator"), nullptr);
    EXPECT_EQ(OpenPopup("unlock_generator")->argsKind, "UnlockGeneratorPopupArgs");
    EXPECT_EQ(OpenPopup("unlock_generator")->argsId, 2102);
    EXPECT_EQ(OpenPopup("upgrade_generator"), nullptr);

    generator(2101).interactable->onInteraction.Raise();
    ASSERT_NE(OpenPopup("upgrade_generator"), nullptr);
    EXPECT_EQ(OpenPopup("upgrade_generator")->argsKind, "UpgradeGeneratorPopupArgs");
    EXPECT_EQ(OpenPopup("upgrade_generator")->argsId, 2101);
}

TEST_F(GeneratorComponentTest, LeavingTheZoneDropsEverySubscription) {
    EXPECT_EQ(world.generators->onUnlockGenerator.Count(), 0u);
    Show();
    // The counts must go from 0 to 3 while the zone is shown and back to 0 after it.
    EXPECT_EQ(world.generators->onUnlockGenerator.Count(), 3u);
    EXPECT_EQ(world.generators->onUpgradeGenerator.Count(), 3u);
    Leave();
    EXPECT_EQ(world.generators->onUnlockGenerator.Count(), 0u);
    EXPECT_EQ(world.generators->onUpgradeGenerator.Count(), 0u);
    world.SetBalance(1, 1000);
    world.generators->UnlockGenerator(2102);  // reaches no destroyed component
    // The manager changes the record without a zone on show: level 0 becomes 1.
    EXPECT_EQ(record(2102).level, 1);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Components
