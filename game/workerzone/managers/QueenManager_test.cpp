#include "game/workerzone/managers/QueenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/workerzone/testing/BaseWorld.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::QueenData;

class QueenManagerTest : public ::testing::Test {
protected:
    void Listen() {
        world.queens->onQueenChange.Add(
            [this](const Events::QueenChangeEvent& e) {
                journal.push_back("change " + std::to_string(e.queenId));
            },
            &listening);
        world.queens->onQueenLevelUp.Add(
            [this](const Events::QueenLevelUpEvent& e) {
                journal.push_back("level up " + std::to_string(e.queenId) + " to " +
                                  std::to_string(world.Queen(e.queenId).level));
                rewards.push_back(e.reward);
            },
            &listening);
    }

    Testing::BaseWorld world;
    std::vector<std::string> journal;
    std::vector<CurrencyAmount> rewards;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(QueenManagerTest, EveryWorkerZoneGetsOneQueenOnceAndASavedQueenIsNeverReplaced) {
    DataObjects::WorkerZoneData saved;
    saved.zoneId = 3;
    saved.queenData = QueenData{3, 3, 1, 12.5};
    world.game.gameState->workerZoneDataCollection().Add(saved);
    world.StartServices();

    EXPECT_EQ(world.Zone(2).queenData, (QueenData{2, 2, 0, 0}));
    EXPECT_EQ(world.Zone(3).queenData, (QueenData{3, 3, 1, 12.5}));
    EXPECT_EQ(world.Zone(4).queenData, (QueenData{4, 9, 0, 0}));  // even without a definition of its type
    EXPECT_EQ(world.queens->FindQueenDataById(2), &*world.Zone(2).queenData);
    EXPECT_EQ(world.queens->FindQueenDataById(1), nullptr);  // the base zone has no record
    EXPECT_EQ(world.queens->GetQueenLevel(3), 1);
    EXPECT_EQ(world.queens->GetQueenLevel(1), 0);

    // A second start over the same records (a queen manager woken again) keeps the progress made.
    world.Queen(2) = QueenData{2, 2, 2, 450};
    world.AddQueenManager();
    EXPECT_EQ(world.Zone(2).queenData, (QueenData{2, 2, 2, 450}));
    EXPECT_EQ(world.Zone(3).queenData, (QueenData{3, 3, 1, 12.5}));
}

TEST_F(QueenManagerTest, TheNextLevelNeedsItsTotalExperienceAndTheTopLevelHasNoNext) {
    world.StartServices();
    struct Case {
        int level;
        double experience;
        bool canLevelUp;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 99.5, false}, Case{0, 100, true}, Case{0, 250, true},
                          Case{1, 250, false}, Case{1, 300, true}, Case{2, 599, false}, Case{2, 600, true},
                          Case{3, 600, false}, Case{3, 1e12, false}, Case{5, 1e12, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " experience " << c.experience);
        world.Queen(2).level = c.level;
        world.Queen(2).experience = c.experience;
        EXPECT_EQ(world.queens->CanLevelUpQueen(2), c.canLevelUp);
    }
}

TEST_F(QueenManagerTest, ExperienceAddsUpToTheCapAndLevellingUpAnnouncesTheRewardWithoutCreditingIt) {
    world.StartServices();
    Listen();
    world.queens->AddExperience(2, 250);
    EXPECT_EQ(world.Queen(2).experience, 250);
    EXPECT_EQ(journal, (std::vector<std::string>{"change 2"}));
    ASSERT_TRUE(world.queens->CanLevelUpQueen(2));

    journal.clear();
    world.queens->LevelUpQueen(2);
    EXPECT_EQ(world.Queen(2).level, 1);
    EXPECT_EQ(world.Queen(2).experience, 250);  // a total, not spent by the level-up
    EXPECT_EQ(journal, (std::vector<std::string>{"change 2", "level up 2 to 1"}));
    EXPECT_EQ(rewards, (std::vector<CurrencyAmount>{{2, 50}}));
    EXPECT_EQ(world.currencies->GetAmount(2), 0);  // the level-up popup credits it

    // Not before 300: refused without a sound.
    journal.clear();
    world.queens->LevelUpQueen(2);
    EXPECT_EQ(world.Queen(2).level, 1);
    EXPECT_TRUE(journal.empty());

    // 900 at once stops at the last row's 600; so does anything added at the cap, which is still announced.
    world.queens->AddExperience(2, 900);
    EXPECT_EQ(world.Queen(2).experience, 600);
    world.queens->AddExperience(2, 5);
    EXPECT_EQ(world.Queen(2).experience, 600);
    EXPECT_EQ(journal, (std::vector<std::string>{"change 2", "change 2"}));

    // Piled-up experience lets several level-ups follow one another, up to the top level.
    journal.clear();
    rewards.clear();
    for (int i = 0; i < 4; ++i) world.queens->LevelUpQueen(2);
    EXPECT_EQ(world.Queen(2).level, 3);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"change 2", "level up 2 to 2", "change 2", "level up 2 to 3"}));
    EXPECT_EQ(rewards, (std::vector<CurrencyAmount>{{2, 120}, {2, 300}}));
    EXPECT_FALSE(world.queens->CanLevelUpQueen(2));
}

TEST_F(QueenManagerTest, AQueenOrDefinitionThatIsMissingNeitherChangesNorAnnouncesAnything) {
    world.StartServices();
    Listen();
    Engine::LogCapture log;
    // Zone 4's queen type has no definition; zones 1 and 99 have no record.
    for (int queenId : {4, 1, 99}) {
        SCOPED_TRACE(queenId);
        world.queens->AddExperience(queenId, 500);
        EXPECT_FALSE(world.queens->CanLevelUpQueen(queenId));
        world.queens->LevelUpQueen(queenId);
        EXPECT_EQ(world.queens->GetQueenLevel(queenId), 0);
    }
    EXPECT_EQ(world.Queen(4), (QueenData{4, 9, 0, 0}));
    EXPECT_EQ(world.queens->FindQueenDefinition(9), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
