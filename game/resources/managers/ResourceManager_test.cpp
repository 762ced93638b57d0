/*
 * Checks the balance rules of ResourceManager in a small service world with two made-up resources.
 * The fixture records the three events as lines of text in one trace, so a test can compare their
 * order, amounts and totals at once. The last test builds its own world, because it has to put
 * balances in place before the manager wakes.
 */
#include "game/resources/managers/ResourceManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/testing/ServiceWorld.h"

namespace Modules::Game::Resources::Managers {
namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManagerTest() {
        DataObjects::ResourceDefinitions defs;
        // Pollen starts at 5 with a cap of 10. Nectar starts at 3, and its maximum of 0 means no
        // cap.
        defs.items = {{1, "Pollen", {}, 5, 10}, {2, "Nectar", {}, 3, 0}};
        Engine::Assets::SetDefinition("resources", defs);
        // The asset reference is set in the configure step, which runs before Awake, so the
        // default balances exist once AddService returns.
        manager = &game.AddService<ResourceManager>("Resources", [](ResourceManager& m) {
            m.resourceDefinitions = Engine::AssetRef<DataObjects::ResourceDefinitions>("resources");
        });
        manager->onCredit.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("credit {0} {1} {2}", e.resourceId, e.amount, e.totalAmount));
            },
            &listening);
        manager->onDebit.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("debit {0} {1} {2}", e.resourceId, e.amount, e.totalAmount));
            },
            &listening);
        manager->onChange.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("change {0} {1} {2}", e.resourceId, e.amount, e.totalAmount));
            },
            &listening);
    }

    Testing::ServiceWorld game;
    ResourceManager* manager = nullptr;
    std::vector<std::string> trace;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(ResourceManagerTest, CreditsClampAndEventsCarryTheAskedAmountAndTheTotal) {
    manager->Credit(1, 7);
    // Traced: 5 + 7 is held at 10, then 10 - 19 is held at 0, while the events still report 7 and
    // -19.
    manager->Credit(1, -19);
    EXPECT_EQ(trace, (std::vector<std::string>{"credit 1 7 10", "change 1 7 10", "credit 1 -19 0",
                                               "change 1 -19 0"}));
    // Without a cap the total stops at the largest int instead of wrapping around.
    manager->Credit(2, 2147483647);
    EXPECT_EQ(manager->GetAmount(2), 2147483647);
}

TEST_F(ResourceManagerTest, DebitsAndAffordability) {
    // Nectar holds 3, so 4 is refused, and the trace below shows that the refusal raised no event.
    // The debit of exactly 3 is allowed and leaves 0.
    EXPECT_FALSE(manager->Debit(2, 4));
    EXPECT_TRUE(manager->Debit(2, 3));
    EXPECT_EQ(manager->GetAmount(2), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"debit 2 3 0", "change 2 3 0"}));
    EXPECT_TRUE(manager->HasAmounts({}));
    EXPECT_TRUE(manager->HasAmounts({{1, 5}}));
    // The pollen row fits, but nectar is at 0 by now, and one short row is enough to fail the
    // list.
    EXPECT_FALSE(manager->HasAmounts({{1, 5}, {2, 1}}));
    EXPECT_EQ(manager->resourceQuantityCollection()->FindById(1)->amount, 5);
}

TEST_F(ResourceManagerTest, BadIdsWarnWithTheirTexts) {
    Engine::LogCapture log;
    manager->Credit(8, 1);
    EXPECT_FALSE(manager->Debit(8, 1));
    // One warning comes from Credit and one from Debit.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Invalid resourceId: 8"), 2);
    // Emptying the collection leaves the definitions in place, so id 1 is still known but has no
    // balance.
    game.gameState->resourceQuantityCollection() = {};
    manager->Credit(1, 1);
    EXPECT_FALSE(manager->Debit(1, 1));
    // The count is 1 because only the debit warns; the credit returns silently.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Resource not initialized: 1"), 1);
    EXPECT_TRUE(trace.empty());
}

// Balances a save could not have reached through credits and debits load held in range, with a warning.
TEST(ResourceBalancesOnLoad, AreHeldBetweenZeroAndTheirCap) {
    DataObjects::ResourceDefinitions defs;
    defs.items = {{1, "Pollen", {}, 5, 10}, {2, "Nectar", {}, 3, 0}};
    Engine::Assets::SetDefinition("resources", defs);
    Testing::ServiceWorld game;
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
    // have a wider type and be rejected as narrowing inside the braces.
    game.gameState->resourceQuantityCollection().Add({1, -2147483647 - 1});
    game.gameState->resourceQuantityCollection().Add({2, 40});
    // Capturing has to start before AddService, since the warning is logged while the manager
    // wakes.
    Engine::LogCapture log;
    auto& manager = game.AddService<ResourceManager>("Resources", [](ResourceManager& m) {
        m.resourceDefinitions = Engine::AssetRef<DataObjects::ResourceDefinitions>("resources");
    });
    EXPECT_EQ(manager.GetAmount(1), 0);
    EXPECT_EQ(manager.GetAmount(2), 40);  // no cap: nothing to hold
    // The index in the text is the position in the collection: pollen was added first, so it is
    // items[0].
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Saved value held in range: resources items[0].amount -2147483648 read as 0"));
}

}  // namespace
}  // namespace Modules::Game::Resources::Managers
