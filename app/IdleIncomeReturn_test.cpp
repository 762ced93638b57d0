// The income of the time away as a player meets it, over three runs of the real program on one store: a
// minute of play in zone 2, a return two hours later that offers the income on the world map and pays it
// by a tap, and a start with the clock a day before the first run that offers nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/ConsoleRun.h"
#include "engine/data/Json.h"
#include "engine/testing/TempFolder.h"
#include "game/common/Numbers.h"

namespace {

namespace fs = std::filesystem;
using Engine::Json;

constexpr std::int64_t kFirstRun = 1'700'000'000;
// Two hours and three seconds away: an odd number of seconds makes an income that ten coins of whole shares
// do not share evenly (checked below).
constexpr std::int64_t kAway = 7203;
constexpr const char* kZone2Sign = "/Main/Services/GameModeManager/WorldMapGameMode/Map/Zone2/Sign";
constexpr const char* kCollect = "/IdleIncomePopup/Wrapper/Buttons/ButtonCollect";

class IdleIncomeReturnTest : public ::testing::Test {
protected:
    std::vector<Json> Run(const std::vector<std::string>& commands) {
        return AppTesting::RunConsole(folder, store, commands);
    }
    static std::string Clock(std::int64_t now) {
        return R"({"cmd":"clock","set":)" + std::to_string(now) + "}";
    }
    static std::string Tap(const std::string& path) { return AppTesting::TapCommand(path); }
    static std::string Step(double seconds) {
        return R"({"cmd":"step","seconds":)" + std::to_string(seconds) + "}";
    }
    static double Honey(const Json& balances) {
        for (const Json& c : balances.at("currencies"))
            if (c.at("currencyId") == 1)
                return c.at("amount").get<double>();
        return NAN;
    }
    static bool OpenPopup(const Json& popups, const std::string& id) {
        for (const Json& p : popups.at("popups"))
            if (p.at("popupId") == id)
                return true;
        return false;
    }

    Engine::Testing::TempFolder temp{"apiary-idleincome-return"};
    const fs::path folder = temp.path();
    const fs::path store = folder / "prefs.sqlite";
};

TEST_F(IdleIncomeReturnTest, TwoHoursAwayPayExactlyWhatTheMapOffersAndAClockSetBackOffersNothing) {
    // A minute in zone 2, entered from its marker: three bees bought at the hive, then play. The player has
    // accepted the legal documents and is past the tutorial (whose story panel would take the taps), back on
    // the map.
    const auto first =
        Run({Clock(kFirstRun), R"({"cmd":"step","frames":30})", AppTesting::AcceptLegalCommand(),
             R"({"cmd":"tutorial","skip":true})", R"({"cmd":"mode","gameModeId":"worldmap"})", Step(1),
             Tap(kZone2Sign), Step(2), R"({"cmd":"mode"})", R"({"cmd":"grant","currency":1,"amount":1000})",
             R"({"cmd":"tapbuilding","id":2001})", Step(1), Tap("/UpgradeBasePopup/Wrapper/Build"),
             Tap("/UpgradeBasePopup/Wrapper/Build"), Tap("/UpgradeBasePopup/Wrapper/Build"),
             Tap("/UpgradeBasePopup/Wrapper/Close"), R"({"cmd":"step","seconds":60,"dt":0.25})",
             R"({"cmd":"idleincome"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(first.size(), 19u);
    EXPECT_EQ(first[8].at("active"), "workerzone");
    const Json& sampled = first[17];
    ASSERT_TRUE(sampled.at("hasProduction").get<bool>()) << sampled.dump();
    EXPECT_EQ(sampled.at("timeLastActive"), kFirstRun);

    // Two hours later the map offers the income as it starts; a tap on collect pays it.
    const auto second =
        Run({Clock(kFirstRun + kAway), R"({"cmd":"step","frames":30})", Step(2), R"({"cmd":"mode"})",
             R"({"cmd":"popups"})", R"({"cmd":"idleincome"})", R"({"cmd":"texts","path":"/IdleIncomePopup"})",
             R"({"cmd":"balances"})", Tap(kCollect), Step(5), R"({"cmd":"popups"})", R"({"cmd":"balances"})",
             R"({"cmd":"idleincome"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(second.size(), 14u);
    EXPECT_EQ(second[3].at("active"), "worldmap");
    ASSERT_TRUE(OpenPopup(second[4], "idleincome")) << second[4].dump();
    double offered = 0, perSecond = 0;
    for (const Json& zone : second[5].at("zones")) {
        if (zone.at("zoneId") == 2) {
            offered = zone.at("idleIncome").get<double>();
            perSecond = zone.at("perSecondNow").get<double>();
        }
    }
    ASSERT_GT(offered, 10);
    // Ten coins of whole shares would leave a remainder: the last coin must bring it.
    EXPECT_NE(std::fmod(offered, 10.0), 0.0) << offered;
    EXPECT_DOUBLE_EQ(offered, kAway * sampled.at("zones").at(0).at("production").get<double>());
    // The row shows that amount.
    bool shown = false;
    for (const Json& t : second[6].at("texts"))
        shown |= t.at("text") == Modules::Game::Common::Classes::Numbers::ToNiceNumber(offered);
    EXPECT_TRUE(shown) << second[6].dump();
    EXPECT_EQ(second[8].at("hit").get<std::string>().rfind(kCollect, 0), 0u) << second[8].dump();
    EXPECT_FALSE(OpenPopup(second[10], "idleincome"));
    EXPECT_FALSE(second[12].at("canCollect").get<bool>());
    // The live income of zone 2 keeps coming in a whole second's worth at a time; beyond that, the balance
    // rose by the offered amount to the cent: no coin's share was rounded away.
    const double rise = Honey(second[11]) - Honey(second[7]);
    const double live = rise - offered;
    ASSERT_GT(perSecond, 0);
    const double seconds = std::round(live / perSecond);
    EXPECT_GE(seconds, 0);
    EXPECT_LE(seconds, 6);
    EXPECT_NEAR(live, seconds * perSecond, 0.005) << "rise " << rise << ", offered " << offered;

    // The clock a day before the first run: nothing is offered and nothing is taken.
    const auto third =
        Run({Clock(kFirstRun - 86400), R"({"cmd":"step","frames":30})", Step(2), R"({"cmd":"popups"})",
             R"({"cmd":"idleincome"})", R"({"cmd":"balances"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(third.size(), 7u);
    EXPECT_FALSE(OpenPopup(third[3], "idleincome")) << third[3].dump();
    EXPECT_FALSE(third[4].at("canCollect").get<bool>());
    for (const Json& zone : third[4].at("zones")) EXPECT_GE(zone.at("idleIncome").get<double>(), 0);
    EXPECT_GE(Honey(third[5]), Honey(second[11]));
    for (const Json& r : third[5].at("resources")) EXPECT_GE(r.at("amount").get<double>(), 0);
}

}  // namespace
