/*
 * Loads building definitions from JSON documents written to temporary content and checks how they
 * are typed, looked up and priced. The fixture lists six documents in one index and hands that
 * list to a BuildingManager in a bare world; no other service is needed, since pricing reads
 * nothing but the definitions. The tests then query the list directly or ask the manager for
 * costs.
 */
#include "game/workerzone/managers/BuildingManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/testing/TempContent.h"
#include "game/workerzone/dataobjects/BaseDefinition.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/dataobjects/MonumentDefinition.h"
#include "game/workerzone/dataobjects/StorageDefinition.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using namespace DataObjects;

// The building definitions as authored: one document per building, each naming its kind.
class BuildingManagerTest : public ::testing::Test {
protected:
    // The documents differ on purpose: clover has multipliers, jar has none, shed names no kind,
    // and clover_again claims a type already taken.
    BuildingManagerTest() {
        // Every multiplierA and multiplierB is distinct, so a total reveals both the row and the
        // column it came from. The 1000s in the last row would stand out if added to a price by
        // mistake.
        content.Write("definitions/b/clover.json", R"({
            "type": "GeneratorDefinition", "buildingType": 211, "name": "building_clover", "currencyIdCosts": 1,
            "costsMultipliers": [
                { "numBuildings": 0, "multiplierA": 5, "multiplierB": 50 },
                { "numBuildings": 1, "multiplierA": 6, "multiplierB": 60 },
                { "numBuildings": 2, "multiplierA": 7, "multiplierB": 70 },
                { "numBuildings": 3, "multiplierA": 8, "multiplierB": 80, "multiplierC": 1000, "multiplierD": 1000 } ],
            "levels": [ { "level": 1, "production": 1, "costs": 10 }, { "level": 2, "production": 2, "costs": 20 } ] })");
        content.Write("definitions/b/jar.json", R"({
            "type": "StorageDefinition", "buildingType": 221, "currencyIdCosts": 2,
            "levels": [ { "level": 1, "capacity": 150, "bonus": 0.1 }, { "level": 2, "capacity": 300, "costs": 500 } ] })");
        content.Write("definitions/b/hive.json", R"({ "type": "BaseDefinition", "buildingType": 231,
            "currencyIdCosts": 1, "levels": [ { "level": 1 }, { "level": 2, "experience": 40, "costs": 250 } ] })");
        content.Write("definitions/b/stone.json", R"({ "type": "MonumentDefinition", "buildingType": 241,
            "bonus": "monument_bonus", "researchId": 4, "queenLevel": 2,
            "levels": [ { "level": 1, "mood": 60, "costs": 800 } ] })");
        content.Write("definitions/b/shed.json", R"({ "buildingType": 251, "currencyIdCosts": 3 })");
        content.Write("definitions/b/clover_again.json",
                      R"({ "type": "StorageDefinition", "buildingType": 211, "currencyIdCosts": 9 })");
        // The order matters: b/clover comes before b/clover_again, and the first definition of a
        // type keeps it.
        content.Write("definitions/buildings.json", R"({ "buildingDefinitions": [
            "b/clover", "b/jar", "b/hive", "b/stone", "b/shed", "b/clover_again" ] })");
        manager = &world.CreateObject("Buildings").AddComponent<BuildingManager>();
        manager->buildingDefinitions = Engine::AssetRef<BuildingDefinitions>("buildings");
    }

    const BuildingDefinitions& definitions() const { return *manager->buildingDefinitions.Get(); }

    Engine::Testing::TempContent content;
    Engine::World world;
    BuildingManager* manager = nullptr;
};

TEST_F(BuildingManagerTest, DocumentsLoadAsTheKindTheyName) {
    // The typed lookup yields null both for an unknown type and for a definition of another kind,
    // so a non-null result confirms that the document was loaded as a GeneratorDefinition.
    const auto* clover = definitions().FindByType<GeneratorDefinition>(211);
    ASSERT_NE(clover, nullptr);
    EXPECT_EQ(clover->name, "building_clover");
    EXPECT_EQ(clover->GetMaxLevel(), 2);
    EXPECT_EQ(clover->GetProductionByLevel(2), 2);
    EXPECT_EQ(clover->GetCostsMultiplier(3)->multiplierC, 1000);

    const auto* jar = definitions().FindByType<StorageDefinition>(221);
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->GetBonusByLevel(1), 0.1);
    const auto* stone = definitions().FindByType<MonumentDefinition>(241);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->bonus, "monument_bonus");
    EXPECT_EQ(stone->researchId, 4);
    EXPECT_EQ(stone->queenLevel, 2);
    EXPECT_NE(definitions().FindByType<BaseDefinition>(231), nullptr);

    // A document without a kind is the plain base, which has no level table.
    const BuildingDefinition* shed = definitions().FindByType(251);
    ASSERT_NE(shed, nullptr);
    EXPECT_EQ(dynamic_cast<const GeneratorDefinition*>(shed), nullptr);
    // The currency comes from the document itself, so it is 3 even though there is no level to
    // take an amount from.
    EXPECT_EQ(shed->GetCostsByLevel(1), (CurrencyAmount{3, 0}));
}

TEST_F(BuildingManagerTest, ATypeBelongsToTheFirstDefinitionAndOnlyToItsKind) {
    // "clover_again" reuses type 211 as a storage: the generator listed first owns the type.
    EXPECT_NE(definitions().FindByType<GeneratorDefinition>(211), nullptr);
    // The lookup does not go on to the later storage with the same type: it finds the generator,
    // sees the wrong kind and returns null.
    EXPECT_EQ(definitions().FindByType<StorageDefinition>(211), nullptr);
    EXPECT_EQ(definitions().FindByType<GeneratorDefinition>(221), nullptr);
    EXPECT_EQ(definitions().FindByType(999), nullptr);

    // The list is now built by hand, to check that Add applies the same rule as loading.
    Engine::LogCapture log;  // the missing document is reported
    BuildingDefinitions list;
    list.Add(Engine::AssetRef<BuildingDefinition>("b/clover"));
    list.Add(Engine::AssetRef<BuildingDefinition>("b/clover_again"));  // type taken
    list.Add(Engine::AssetRef<BuildingDefinition>("b/missing"));       // cannot be loaded
    list.Add(Engine::AssetRef<BuildingDefinition>("b/jar"));
    // Four were offered and two kept. The rejected ones leave no gap, so b/jar directly follows
    // b/clover at index 1.
    ASSERT_EQ(list.buildingDefinitions.size(), 2u);
    EXPECT_EQ(list.buildingDefinitions[1].name, "b/jar");
    // Clearing also has to forget the types, or 211 would still be found after its definition is
    // gone.
    list.Clear();
    EXPECT_EQ(list.FindByType(211), nullptr);
}

// Covers the choice of multiplier by level and the choice of row by building count, including
// counts outside the table.
TEST_F(BuildingManagerTest, BuildingCostsAddTheMultiplierOfTheBuildingCount) {
    struct Case {
        int type, level, numBuildings;
        CurrencyAmount costs;
    };
    for (const Case& c : {
             // The sums are written as price plus multiplier to show both parts. A count of 99
             // uses the row for 3 buildings, giving 20 + 8 = 28, and -4 uses the row for 0, giving
             // 10 + 50 = 60.
             Case{211, 1, 0, {1, 10 + 50}},                                // level 1 adds multiplierB
             Case{211, 2, 0, {1, 20 + 5}},                                 // higher levels add multiplierA
             Case{211, 2, 2, {1, 20 + 7}}, Case{211, 2, 99, {1, 20 + 8}},  // beyond the list: its last row
             Case{211, 1, -4, {1, 10 + 50}},                               // below it: its first row
             Case{211, 3, 1, {1, 0 + 6}},  // no row for level 3: the multiplier alone
             Case{221, 2, 0, {2, 500}},    // no multipliers: the level's price unchanged
             Case{999, 1, 0, {0, 0}},      // unknown type
         }) {
        // Names the case in a failure message, as all of them share one expectation.
        SCOPED_TRACE(testing::Message() << c.type << " level " << c.level << " count " << c.numBuildings);
        EXPECT_EQ(manager->GetBuildingCosts(c.type, c.level, c.numBuildings), c.costs);
    }
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
