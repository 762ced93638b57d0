// Zone 2 played from a fresh store the way a player plays it: every action is a tap sent through the
// automation console's pointer path (buildings through the zone camera, buttons by their place on the screen),
// never a grant or a manager call. The test only watches: a ledger of every debit, every credit and every
// coin that lands, so each purchase is checked against the shipped price tables and each reward against what
// its coins brought.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ConsoleSession.h"
#include "engine/console/Console.h"
#include "engine/data/Json.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "framework/services/ServiceContainer.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/particles/CurrencyParticleSystem.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"
#include "framework/ui/screens/ScreenManager.h"

namespace {

using Engine::Json;
using Modules::Framework::Services::ServiceContainer;
namespace Game = Modules::Game;

constexpr float kFrame = 0.05f;
constexpr std::int32_t kHoney = 1;

// The prices of the shipped tables (content/definitions/workerzones): the first bee is free, the second
// costs the "numWorkers": 1 row; a field is planted for 40 x 1.8^(fields planted + 1) and clover's level 2
// costs 60; the meadow hive's level 2 costs 250; a storage is built for 100 x 2^(2 x storages built + 2).
constexpr double kFirstBee = 0;
constexpr double kSecondBee = 60;
const double kPlantSecondField = 40 * std::pow(1.8, 2);
constexpr double kCloverLevel2 = 60;
constexpr double kHiveLevel2 = 250;
constexpr double kFirstStorage = 400;
constexpr double kHoneyJarCapacity = 150;  // honey_jar.json, level 1
// The rewards of zone 2's first four missions (content/definitions/workerzones/zonemissions/zone2_0*.json)
// and of the queen's first level (queens.json).
constexpr double kFirstBeeReward = 40;
constexpr double kUnlockFieldReward = 50;
constexpr double kFieldLevelReward = 60;
constexpr double kStorageReward = 150;
constexpr double kQueenReward = 50;

// Everything that moved the honey balance, as it happened.
struct Ledger {
    std::vector<double> debits;
    std::vector<double> credits;
    std::vector<double> landed;      // coins of the HUD's particle system
    std::vector<double> deliveries;  // bees emptying at the hive

    struct Mark {
        std::size_t debits, credits, landed;
    };
    Mark Now() const { return {debits.size(), credits.size(), landed.size()}; }
    static double Sum(const std::vector<double>& v, std::size_t from) {
        double s = 0;
        for (std::size_t i = from; i < v.size(); ++i) s += v[i];
        return s;
    }
    std::vector<double> DebitsSince(const Mark& m) const { return {debits.begin() + m.debits, debits.end()}; }
    double LandedSince(const Mark& m) const { return Sum(landed, m.landed); }
};

class PlayZone2 : public ::testing::Test, protected Game::Testing::ShippedMainScene {
protected:
    PlayZone2() : ShippedMainScene(kFrame) {
        Engine::UnixClock::Set(1'700'000'000);
        world->System<ConsoleSession>().deltaTime = kFrame;
    }
    ~PlayZone2() override { Engine::UnixClock::Release(); }

    void SetUp() override {
        ASSERT_TRUE(loaded);
        currencies = ServiceContainer::Get<Game::Currency::Managers::CurrencyManager>();
        auto* workers = ServiceContainer::Get<Game::WorkerZone::Managers::WorkerManager>();
        ASSERT_NE(currencies, nullptr);
        ASSERT_NE(workers, nullptr);
        subscriptions.push_back(currencies->onDebit.Add([this](const auto& e) {
            if (e.currencyId == kHoney) ledger.debits.push_back(e.amount);
        }));
        subscriptions.push_back(currencies->onCredit.Add([this](const auto& e) {
            if (e.currencyId == kHoney) ledger.credits.push_back(e.amount);
        }));
        subscriptions.push_back(workers->onUnloadWorker.Add([this](const auto& e) {
            if (e.currencyAmount.currencyId == kHoney) ledger.deliveries.push_back(e.currencyAmount.amount);
        }));
    }

    Json Do(const Json& command) {
        Json answer = Engine::Console::ExecuteLine(command.dump(), *world);
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    void Step(double seconds) { Do({{"cmd", "step"}, {"seconds", seconds}}); }
    // A tap on a control by its path: it must land on the control or inside it.
    void Tap(const std::string& path) {
        const Json answer = Do({{"cmd", "tap"}, {"path", path}});
        EXPECT_EQ(answer.value("hit", "").rfind(path, 0), 0u) << path << " -> " << answer.dump();
    }
    void TapBuilding(std::int32_t id) {
        const Json answer = Do({{"cmd", "tapbuilding"}, {"id", id}});
        EXPECT_EQ(answer.value("hit", ""), answer.value("path", "?")) << answer.dump();
    }
    double Honey() {
        const Json answer = Do({{"cmd", "balances"}});
        for (const Json& c : answer["currencies"])
            if (c["currencyId"].get<std::int32_t>() == kHoney)
                return c["amount"].get<double>();
        ADD_FAILURE() << "no honey in the balances";
        return 0;
    }
    // What the HUD's text at `path` says now.
    std::string Text(const std::string& path) {
        const Json answer = Do({{"cmd", "texts"}, {"path", path}});
        return answer["texts"].empty() ? "<none>" : answer["texts"][0]["text"].get<std::string>();
    }
    std::vector<std::string> OpenPopups() {
        std::vector<std::string> ids;
        const Json answer = Do({{"cmd", "popups"}});
        for (const Json& p : answer["popups"]) ids.push_back(p["popupId"]);
        return ids;
    }
    // Taps a building and lets its popup show.
    void OpenByTap(std::int32_t buildingId, const std::string& popupId) {
        TapBuilding(buildingId);
        Step(0.5);
        EXPECT_EQ(OpenPopups(), std::vector<std::string>{popupId});
    }
    // Taps a popup's close button and lets it go.
    void Close(const std::string& popupPath) {
        Tap(popupPath + "/Wrapper/Close");
        Step(1);
        EXPECT_TRUE(OpenPopups().empty());
    }
    Json Mission() { return Do({{"cmd", "zonemission"}, {"zoneId", 2}}); }
    Json Zone() { return Do({{"cmd", "zone"}, {"zoneId", 2}}); }
    // Plays on, tapping nothing, until the balance holds `amount`.
    void EarnAtLeast(double amount) {
        for (int i = 0; i < 600 && Honey() < amount; ++i) Step(5);
        ASSERT_GE(Honey(), amount) << "the zone never earned it";
    }
    // Plays on until the coins in flight have landed.
    void LetTheCoinsLand() { Step(4); }

    // Taps a purchase button: exactly one debit of the price, and the header's balance shows the new
    // balance in the frame the purchase was made (no frame is stepped between the tap and the reading).
    void Buy(const std::string& button, double price) {
        EarnAtLeast(price);
        const Ledger::Mark before = ledger.Now();
        Tap(button);
        const std::vector<double> paid = ledger.DebitsSince(before);
        if (price == 0) {
            EXPECT_TRUE(paid.empty() || (paid.size() == 1 && paid[0] == 0)) << button;
        } else {
            ASSERT_EQ(paid.size(), 1u) << button;
            EXPECT_DOUBLE_EQ(paid[0], price) << button;
        }
        EXPECT_EQ(Text(kBalanceText), Game::Common::Classes::Numbers::ToNiceNumber(Honey())) << button;
    }
    // A mission completed by the purchase just made: its reward is not credited at once but flies in as
    // coins that bring exactly the reward, and the next mission follows.
    void ExpectMissionPaid(const Ledger::Mark& before, std::int32_t missionId, double reward,
                           std::int32_t nextMissionId) {
        EXPECT_EQ(ledger.LandedSince(before), 0) << "mission " << missionId << " paid before its coins flew";
        LetTheCoinsLand();
        EXPECT_DOUBLE_EQ(ledger.LandedSince(before), reward) << "mission " << missionId;
        EXPECT_EQ(Mission()["zoneMissionId"], nextMissionId);
    }

    static constexpr const char* kBalanceText = "/WorkerZoneScreen/SafeArea/PanelLeft/Amount";

    Game::Currency::Managers::CurrencyManager* currencies = nullptr;
    Ledger ledger;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(PlayZone2, AFreshZoneIsPlayedByTapsFromTheFirstBeeToTheQueensFirstLevel) {
    const double start = Honey();
    Do({{"cmd", "mode"}, {"gameModeId", "workerzone"}, {"zoneId", 2}});
    Step(3);  // the header moves in and the first mission slides in
    auto* screens = ServiceContainer::Get<Modules::Framework::UI::Screens::ScreenManager>();
    ASSERT_NE(screens, nullptr);
    auto* screen = screens->Find<Game::WorkerZone::UI::WorkerZoneScreen>(
        Game::WorkerZone::UI::WorkerZoneScreen::kScreenId);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->currencyParticleSystem.Get(), nullptr);
    subscriptions.push_back(screen->currencyParticleSystem.Get()->onArrive.Add([this](const auto& e) {
        if (e.currencyId == kHoney) ledger.landed.push_back(e.amount);
    }));
    EXPECT_EQ(Mission()["zoneMissionId"], 201);
    EXPECT_EQ(Text("/WorkerZoneScreen/SafeArea/PanelZoneMissions/ZoneMissionItem/Wrapper/Label"),
              Mission()["label"]);

    // The hive's popup sells the bees: the first is free and completes the first mission.
    OpenByTap(2001, "upgrade_base");
    Ledger::Mark mark = ledger.Now();
    Buy("/UpgradeBasePopup/Wrapper/Build", kFirstBee);
    ExpectMissionPaid(mark, 201, kFirstBeeReward, 202);
    Buy("/UpgradeBasePopup/Wrapper/Build", kSecondBee);
    EXPECT_EQ(Text("/WorkerZoneScreen/SafeArea/PanelCenter/Workers/Value"), "2 / 6");
    EXPECT_EQ(Zone()["workers"].size(), 2u);
    Close("/UpgradeBasePopup");

    // A second field: planted from its popup (the second mission), then upgraded (the third).
    OpenByTap(2102, "unlock_generator");
    mark = ledger.Now();
    Buy("/UnlockGeneratorPopup/Wrapper/Buy", kPlantSecondField);
    ExpectMissionPaid(mark, 202, kUnlockFieldReward, 203);
    Step(1);  // the unlock popup closes itself once the field is planted
    EXPECT_TRUE(OpenPopups().empty());
    OpenByTap(2102, "upgrade_generator");
    mark = ledger.Now();
    Buy("/UpgradeGeneratorPopup/Wrapper/Buy", kCloverLevel2);
    ExpectMissionPaid(mark, 203, kFieldLevelReward, 204);
    EXPECT_EQ(Zone()["generators"][1]["level"], 2);
    Close("/UpgradeGeneratorPopup");

    // The hive's next level.
    OpenByTap(2001, "upgrade_base");
    Buy("/UpgradeBasePopup/Wrapper/Upgrade", kHiveLevel2);
    EXPECT_EQ(Zone()["bases"][0]["level"], 2);
    Close("/UpgradeBasePopup");

    // A storage: built (the fourth mission), filled by the deliveries, and collected by a tap, its honey
    // flying to the balance.
    OpenByTap(2201, "unlock_storage");
    mark = ledger.Now();
    Buy("/UnlockStoragePopup/Wrapper/Buy", kFirstStorage);
    ExpectMissionPaid(mark, 204, kStorageReward, 205);
    Step(1);
    EXPECT_TRUE(OpenPopups().empty());
    double stored = 0;
    for (int i = 0; i < 720 && stored < kHoneyJarCapacity; ++i) {
        Step(5);
        stored = Zone()["storages"][0]["amount"].get<double>();
    }
    ASSERT_EQ(stored, kHoneyJarCapacity) << "never filled";
    EXPECT_EQ(Text("/WorkerZone2/Storages/Storage1/HUD/Unlocked/Amount"),
              Game::Common::Classes::Numbers::ToNiceNumber(kHoneyJarCapacity));
    mark = ledger.Now();
    const double before = Honey();
    TapBuilding(2201);
    EXPECT_EQ(ledger.LandedSince(mark), 0) << "credited before its coins flew";
    EXPECT_EQ(Zone()["storages"][0]["amount"], 0.0);
    LetTheCoinsLand();
    EXPECT_DOUBLE_EQ(ledger.LandedSince(mark), stored);
    EXPECT_TRUE(OpenPopups().empty()) << "collecting opens nothing";
    EXPECT_GE(Honey() - before, stored);

    // By now the queen has the experience of her first level: her button shows, her popup levels her up and
    // her reward flies in.
    EXPECT_EQ(Do({{"cmd", "texts"}, {"path", "/WorkerZoneScreen/SafeArea/PanelRight/LevelUp"}})["texts"][0]
                  .value("active", false),
              true);
    Tap("/WorkerZoneScreen/SafeArea/PanelRight/LevelUp");
    Step(0.5);
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"levelup_queen"});
    mark = ledger.Now();
    Tap("/LevelUpQueenPopup/Wrapper/Collect");
    EXPECT_EQ(Zone()["queen"]["level"], 1);
    EXPECT_TRUE(ledger.DebitsSince(mark).empty()) << "the level-up is free";
    LetTheCoinsLand();
    EXPECT_DOUBLE_EQ(ledger.LandedSince(mark), kQueenReward);
    EXPECT_EQ(Text("/WorkerZoneScreen/SafeArea/PanelRight/Level"), "Level 1");

    // Every honey that came and went is in the ledger: no purchase paid more than its price, nothing else
    // took honey, and the coins brought only what they carried.
    const std::vector<double> expectedDebits = {kSecondBee, kPlantSecondField, kCloverLevel2, kHiveLevel2,
                                                kFirstStorage};
    std::vector<double> debits;
    for (double d : ledger.debits)
        if (d != 0) debits.push_back(d);
    ASSERT_EQ(debits.size(), expectedDebits.size());
    for (std::size_t i = 0; i < debits.size(); ++i) EXPECT_DOUBLE_EQ(debits[i], expectedDebits[i]);
    EXPECT_NEAR(Honey(), start + Ledger::Sum(ledger.credits, 0) - Ledger::Sum(ledger.debits, 0), 1e-6);
    EXPECT_GT(ledger.deliveries.size(), 0u);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
