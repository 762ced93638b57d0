// The zone missions as the game ships them: the main scene over the content folder, a new game.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/console/Console.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"

namespace Modules::Game::WorkerZone::Missions {
namespace {

using Framework::Services::ServiceContainer;
using WorkerZone::DataObjects::ZoneMissionData;

// The scene is a base class, so it is constructed before the members below, whose initializers
// fetch services from the container.
class ShippedZoneMissions : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    ShippedZoneMissions() : ShippedMainScene(0.05f) {}
    // A fatal failure here keeps the test body from running, so the tests may use both pointers
    // unchecked. The assertions can't sit in the constructor, because they return from the
    // function they are in.
    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_NE(missions, nullptr);
        ASSERT_NE(localization, nullptr);
    }

    Managers::ZoneMissionManager* missions = ServiceContainer::Get<Managers::ZoneMissionManager>();
    Framework::Localization::LocalizationManager* localization =
        ServiceContainer::Get<Framework::Localization::LocalizationManager>();
};

TEST_F(ShippedZoneMissions, EveryWorkerZoneHasAChainInIdOrderWithTextsAndRewardsInItsCurrency) {
    const auto* zones = ServiceContainer::Get<WorkerZone::Managers::WorkerZoneManager>();
    ASSERT_NE(zones, nullptr);
    // Shared by all zones on purpose: a mission's definition and reward are looked up by mission
    // id alone, so an id used in two zones would be ambiguous.
    std::set<std::int32_t> ids;
    for (const auto* zone : zones->GetWorkerZoneDefinitions()) {
        SCOPED_TRACE(zone->zoneId);
        const auto* catalogue = missions->zoneMissionDefinitions->FindByZoneId(zone->zoneId);
        ASSERT_NE(catalogue, nullptr);
        ASSERT_FALSE(catalogue->zoneMissionDefinitions.empty());
        // Starting at -1 accepts 0 as the first id and rejects a negative one. Each id must then
        // be greater than the last: 3, 4, 7 passes, while 3, 3 or 4, 3 fails.
        std::int32_t previous = -1;
        for (const auto& ref : *catalogue) {
            const auto* d = ref.Get();
            ASSERT_NE(d, nullptr) << ref.name;
            EXPECT_GT(d->zoneMissionId, previous) << ref.name;
            previous = d->zoneMissionId;
            EXPECT_TRUE(ids.insert(d->zoneMissionId).second) << ref.name;
            EXPECT_NE(d->CreateMissionHandler(), nullptr) << ref.name;  // a kind that can be measured
            EXPECT_EQ(d->currencyId, zone->currencyId) << ref.name;
            EXPECT_GT(d->reward, 0) << ref.name;
            // The sample numbers 1 and 3 are arbitrary; only the replacing of placeholders is
            // checked, not the wording.
            const std::string text =
                d->GetMissionLabel(*localization, ZoneMissionData{d->zoneMissionId, 1, 3});
            EXPECT_NE(text, d->label) << ref.name;                 // the key has a text
            EXPECT_EQ(text.find('{'), std::string::npos) << text;  // every placeholder is filled
        }
        // A new game starts the chain's first mission in every zone, locked ones too.
        EXPECT_EQ(missions->FindCurrentZoneMissionId(zone->zoneId),
                  catalogue->zoneMissionDefinitions.front()->zoneMissionId);
    }
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "")) << "the missions' content has errors";
}

TEST_F(ShippedZoneMissions, BuyingTheFirstBeeOfZone2CompletesItsFirstMissionAndPaysItsRewardOnce) {
    auto* workers = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
    auto* currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    ASSERT_NE(workers, nullptr);
    ASSERT_NE(currencies, nullptr);
    // Taken before the purchase, since completing the mission moves the zone on to another one.
    const std::int32_t first = missions->FindCurrentZoneMissionId(2);
    const auto* definition = missions->FindZoneMissionDefinition(first);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetMissionLabel(*localization, *missions->FindCurrentZoneMissionData(2)),
              "Buy your first bee");
    const auto reward = missions->GetZoneMissionReward(first);
    // The balance before the purchase is the base of both payment checks below.
    const double honey = currencies->GetAmount(reward.currencyId);

    ASSERT_TRUE(workers->CanBuildWorker(2));
    // Read before buying, so that it is the price this purchase is charged.
    const double price = workers->GetWorkerBuildCosts(2).amount;
    workers->BuildWorker(2);

    // The finished mission's data must be gone, not merely marked as done.
    EXPECT_EQ(missions->FindZoneMissionDataById(first), nullptr);
    // Price and reward meet in one balance: with 100 before, a price of 10 and a reward of 25, it
    // must read 115.
    EXPECT_DOUBLE_EQ(currencies->GetAmount(reward.currencyId), honey - price + reward.amount);
    const std::int32_t next = missions->FindCurrentZoneMissionId(2);
    EXPECT_GT(next, first);
    ASSERT_NE(missions->FindCurrentZoneMissionData(2), nullptr);
    // Lets a few frames pass, so that a second payment made by a later update would show up in the
    // repeated check.
    world->StepFrames(3, 0.05f);
    EXPECT_DOUBLE_EQ(currencies->GetAmount(reward.currencyId), honey - price + reward.amount);

    // The console reads the zone's current mission.
    const Engine::Json answer = Engine::Console::ExecuteLine(R"({"cmd":"zonemission","zoneId":2})", *world);
    // An answer without the field, such as an error, reads as -1 and can't match, since `next` is
    // the id of a running mission.
    EXPECT_EQ(answer.value("zoneMissionId", -1), next) << answer.dump();
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Missions
