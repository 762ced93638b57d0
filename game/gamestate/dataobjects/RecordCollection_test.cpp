/*
 * Runs the shared record collection through the concrete collections of several game modules,
 * checking that lookups stay right while records are added, removed, edited in place or read from
 * JSON. Much of it targets the index behind FindById, which is either a table or a hash map and
 * has to follow the list through each change. The remaining tests cover what single collections
 * build on top: next ids, uniqueness by kind, and creation on first use. Pointers returned by Add
 * and FindById are kept across later changes on purpose, since the index itself stores such
 * pointers.
 */
#include "game/gamestate/dataobjects/RecordCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/data/Json.h"
#include "game/exploration/dataobjects/ExplorationBeeData.h"
#include "game/missions/dataobjects/MissionData.h"
#include "game/tutorial/dataobjects/TutorialData.h"
#include "game/workerzone/dataobjects/WorkerZoneData.h"

namespace Modules::Game::GameState::DataObjects {
namespace {

using Exploration::DataObjects::ExplorationBeeData;
using Exploration::DataObjects::ExplorationBeeDataCollection;
using Missions::DataObjects::MissionData;
using Missions::DataObjects::MissionDataCollection;
using Tutorial::DataObjects::TutorialDataCollection;
using WorkerZone::DataObjects::BaseData;
using WorkerZone::DataObjects::BaseDataCollection;
using WorkerZone::DataObjects::ResourceData;
using WorkerZone::DataObjects::ResourceDataCollection;
using WorkerZone::DataObjects::WorkerData;
using WorkerZone::DataObjects::WorkerDataCollection;

TEST(RecordCollection, AddKeepsIdsUniqueAndFindByIdGivesTheFirstMatch) {
    WorkerDataCollection workers;
    WorkerData* first = workers.Add({1, 0, 7, 2.5});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->load, 2.5);
    EXPECT_EQ(workers.Add({1, 0, 8, 9.0}), nullptr);  // same id: refused, the stored one is untouched
    ASSERT_NE(workers.Add({2, 0, 8, 0.0}), nullptr);
    EXPECT_EQ(workers.Count(), 2);
    // The pointer from the first Add still matches after a second record was appended, so growing
    // the list must not move records.
    EXPECT_EQ(workers.FindById(1), first);
    EXPECT_EQ(workers.FindById(1)->workerType, 7);
    EXPECT_EQ(workers.FindById(3), nullptr);

    // A document edited by hand may hold an id twice; the first one answers.
    workers.items.push_back({2, 0, 99, 0.0});
    // The direct push_back went around Add and its duplicate check, so this lookup has to build
    // the index anew. Rebuilding fills a slot only while it is empty, which is why type 8 wins
    // over the later 99.
    EXPECT_EQ(workers.FindById(2)->workerType, 8);
    const WorkerDataCollection& constWorkers = workers;
    EXPECT_EQ(constWorkers.FindById(2)->workerType, 8);
}

TEST(RecordCollection, KeptRecordsStayValidWhileOthersAreAddedAndRemoved) {
    ResourceDataCollection resources;
    ResourceData* kept = resources.Add({1, 102, {3, 4}});
    ResourceData* removed = resources.Add({2, 102, {5, 6}});
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(removed, nullptr);
    for (int id = 3; id < 200; ++id) resources.Add({id, 103, {0, 0}});
    // Remove copies the id before it erases, because its argument may be the very record that
    // dies. The pointer "removed" dangles from here on and must not be used again.
    EXPECT_TRUE(resources.Remove(*removed));  // the stored record itself may be passed
    EXPECT_FALSE(resources.Remove(ResourceData{2, 0, {}}));
    // Ids 1 to 199 were added and one was removed, which leaves 198.
    EXPECT_EQ(resources.Count(), 198);
    EXPECT_EQ(kept, resources.FindById(1));
    EXPECT_EQ(kept->position, (Engine::Vec2{3, 4}));
    EXPECT_EQ(resources.FindById(2), nullptr);
}

// Lookups go through a plain table while the ids lie close together and a hash index otherwise; every way a
// list can grow or change must give the same answers either way.
TEST(RecordCollection, LookupsAnswerAlikeForCloseAndScatteredIds) {
    // A table is used while the id spread stays below four times the record count plus 16. In the
    // scattered case, 1 and 1000000 are 999999 apart against a limit of 24, so the index becomes a
    // hash map. The smallest and largest 32-bit values also make sure that the spread is computed
    // without integer overflow.
    const struct {
        const char* what;
        std::vector<std::int32_t> ids;
    } cases[] = {
        {"one by one from 1",
         [] {
             std::vector<std::int32_t> v;
             for (std::int32_t id = 1; id <= 300; ++id) v.push_back(id);
             return v;
         }()},
        {"a zone's generators", {2101, 2102, 2103, 2104, 2105, 2106, 2107, 2108}},
        {"scattered", {1, 1000000, -5, 77, 2147483647, -2147483647 - 1}},
        {"close, then one far below and one far above", {10, 11, 12, 13, 14, 15, 16, 17, -900000, 900000}},
        {"negative and close", {-3, -2, -1, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceDataCollection records;
        std::vector<std::int32_t> present;
        for (const std::int32_t id : c.ids) {
            ASSERT_NE(records.Add({id, 102, {0, 0}}), nullptr);
            present.push_back(id);
            // Asked after every addition, as the game asks between additions.
            for (const std::int32_t p : present) {
                const ResourceData* found = records.FindById(p);
                ASSERT_NE(found, nullptr) << p;
                ASSERT_EQ(found->resourceId, p);
            }
        }
        // Several of these lie right beside the end of a table, such as 2100 and 2109 around 2101
        // to 2108, where an offset wrong by one would show. Some belong to another case's ids,
        // hence the check before each lookup.
        for (const std::int32_t absent : {-2147483647, -1000, 9, 18, 2100, 2109, 301, 999999, 2147483646}) {
            if (std::find(present.begin(), present.end(), absent) == present.end()) {
                EXPECT_EQ(records.FindById(absent), nullptr) << absent;
            }
        }
        // Removing one and changing another's id in place.
        ResourceData* first = records.FindById(present.front());
        EXPECT_TRUE(records.Remove(*first));
        EXPECT_EQ(records.FindById(present.front()), nullptr);
        ResourceData* last = records.FindById(present.back());
        // Writing through the pointer does not change the list's version, so the index still files
        // the record under its old id.
        last->resourceId = 123456;
        EXPECT_EQ(records.FindById(present.back()), nullptr);  // seen to be stale: built anew
        // This must come after the lookup of the old id, which is what notices the mismatch and
        // forces the rebuild. In the first case the ids then run from 2 to 123456 over 299
        // records, a spread of 123454 against a limit of 1212, so the table gives way to a hash
        // map.
        EXPECT_EQ(records.FindById(123456), last);
    }
}

TEST(RecordCollection, NextIdsFollowTheLargestIdPresent) {
    ResourceDataCollection resources;
    EXPECT_EQ(resources.GetMaxResourceId(), 0);
    EXPECT_EQ(resources.GetAutoIncrementResourceId(), 1);
    resources.Add({5, 0, {}});
    resources.Add({2, 0, {}});
    EXPECT_EQ(resources.GetMaxResourceId(), 5);
    EXPECT_EQ(resources.GetAutoIncrementResourceId(), 6);

    ExplorationBeeDataCollection bees;
    EXPECT_EQ(bees.GetNextExplorationBeeId(), 1);
    ExplorationBeeData bee;
    bee.explorationBeeId = 1;
    bees.Add(bee);
    EXPECT_EQ(bees.GetNextExplorationBeeId(), 2);
    bees.Remove(bee);
    // The next id is derived from the records present, so removing the highest one makes its id
    // available again.
    EXPECT_EQ(bees.GetNextExplorationBeeId(), 1);

    BaseDataCollection bases;
    EXPECT_EQ(bases.GetMaxLevel(), 0);
    bases.Add({11, 1, 3});
    bases.Add({12, 1, 7});
    bases.Add({13, 1, 2});
    // The highest level, not the level of the highest id: base 13 has level 2, while base 12 has
    // 7.
    EXPECT_EQ(bases.GetMaxLevel(), 7);
}

TEST(RecordCollection, MissionsAreUniquePerIdAndPerKindAndIdsCountFromOne) {
    MissionDataCollection missions;
    // Unlike ids derived from the largest one present, this is a stored counter. It moves on with
    // each call even though no mission has been added yet, and it holds the last id handed out.
    EXPECT_EQ(missions.GetNextMissionId(), 1);
    EXPECT_EQ(missions.GetNextMissionId(), 2);
    EXPECT_EQ(missions.missionIdAutoIncrement, 2);

    MissionData a;
    a.missionId = 1;
    a.missionType = 10;
    MissionData sameKind = a;
    sameKind.missionId = 2;
    MissionData sameId = a;
    sameId.missionType = 11;
    MissionData other = a;
    other.missionId = 3;
    other.missionType = 12;
    other.collected = true;
    EXPECT_NE(missions.Add(a), nullptr);
    EXPECT_EQ(missions.Add(sameKind), nullptr);
    EXPECT_EQ(missions.Add(sameId), nullptr);
    EXPECT_NE(missions.Add(other), nullptr);
    EXPECT_EQ(missions.FindByType(12)->missionId, 3);
    // Type 11 belonged to the record refused for its id, so a refused Add must leave no trace
    // behind.
    EXPECT_EQ(missions.FindByType(11), nullptr);

    // The overload taking a condition returns how many missions it removed, whereas the one taking
    // a record returns whether it found one.
    EXPECT_EQ(missions.Remove([](const MissionData& m) { return m.collected; }), 1);
    EXPECT_EQ(missions.Count(), 1);
    EXPECT_EQ(missions.FindById(3), nullptr);
    EXPECT_TRUE(missions.Remove(a));
    EXPECT_EQ(missions.Count(), 0);
}

TEST(RecordCollection, TutorialGetOrCreateAppendsOnlyOnce) {
    TutorialDataCollection tutorial;
    auto& step = tutorial.GetOrCreate("tut_build_worker");
    EXPECT_FALSE(step.done);
    // Written through the returned reference, so the next call sees it only if GetOrCreate hands
    // out the stored record and not a copy.
    step.done = true;
    EXPECT_TRUE(tutorial.GetOrCreate("tut_build_worker").done);
    tutorial.GetOrCreate("tut_unlock_generator");
    ASSERT_EQ(tutorial.items.size(), 2u);
    EXPECT_EQ(tutorial.items.front().tutorialId, "tut_build_worker");
    EXPECT_EQ(tutorial.items.back().tutorialId, "tut_unlock_generator");
}

TEST(RecordList, ReadsAllOrNothingAndSaysWhichElementWasWrong) {
    WorkerDataCollection workers;
    workers.Add({9, 0, 1, 1.0});
    Engine::ContentReport report;
    // The first element is valid, yet it must not be kept once the second one fails.
    EXPECT_FALSE(Engine::FromJsonText(R"({"items":[{"workerId":1,"load":0.5},{"workerId":2,"load":"full"}]})",
                                      workers, report, "workerzones"));
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_EQ(report.Errors()[0].file, "workerzones");
    EXPECT_EQ(report.Errors()[0].field, "items");
    // The error's field names just the list; the element's position and member are found in the
    // text of what was expected.
    EXPECT_NE(report.Errors()[0].expected.find("[1].load is a number"), std::string::npos)
        << report.Errors()[0].expected;
    ASSERT_EQ(workers.items.size(), 1u);  // left as it was
    EXPECT_EQ(workers.items.front().workerId, 9);

    Engine::ContentReport ok;
    ASSERT_TRUE(Engine::FromJsonText(R"({"items":[{"workerId":1,"load":0.5},{"workerId":2}]})", workers, ok));
    // A successful read replaces the list instead of adding to it: worker 9 is gone.
    ASSERT_EQ(workers.items.size(), 2u);
    EXPECT_EQ(workers.items.back().workerId, 2);
    EXPECT_EQ(workers.items.back().load, 0.0);
    // Writing puts out members that the text left out, here with their defaults.
    EXPECT_EQ(Engine::ToJsonText(workers), R"({"items":[{"workerId":1,"zoneId":0,"workerType":0,"load":0.5},)"
                                           R"({"workerId":2,"zoneId":0,"workerType":0,"load":0.0}]})");
}

}  // namespace
}  // namespace Modules::Game::GameState::DataObjects
