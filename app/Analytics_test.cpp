// The real program played by taps from a fresh store, reading what the two outside services were sent from
// their JSON-lines files beside the save: the list of events must be exactly the expected one, and after
// the player opts out of the social network in the settings popup its file receives nothing more while the
// analytics file goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/ConsoleRun.h"
#include "engine/analytics/JsonLinesFile.h"
#include "engine/data/Json.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using AppTesting::TapCommand;
using Engine::Json;

constexpr const char* kMap = "/Main/Services/GameModeManager/WorldMapGameMode/Map";
const std::string kStep = R"({"cmd":"step","seconds":2})";

// The lines of one service's file, each without its time stamp (which must be a whole number of seconds).
std::vector<Json> EventsIn(const fs::path& file) {
    std::vector<Json> events;
    for (Json line : Engine::ReadJsonLines(file)) {
        EXPECT_TRUE(line.is_object() && line["time"].is_number_integer()) << line.dump();
        if (line.is_object())
            line.erase("time");
        events.push_back(std::move(line));
    }
    return events;
}

Json AppEvent(const std::string& name) {
    return {
        {"call", "logAppEvent"}, {"eventName", name}, {"valueToSum", 1.0}, {"parameters", Json::object()}};
}
Json Completed(const std::string& progression) {
    return {{"call", "progression"}, {"status", 2}, {"statusName", "Complete"}, {"progression", progression}};
}

// Taps the hive of zone 2 open from the world map and buys one bee with its popup's button.
void BuyABeeInZone2(std::vector<std::string>& commands) {
    commands.insert(commands.end(), {TapCommand(std::string(kMap) + "/Zone2/Sign"), kStep,
                                     R"({"cmd":"tapbuilding","id":2001})", R"({"cmd":"step","seconds":0.5})",
                                     TapCommand("/UpgradeBasePopup/Wrapper/Build"), kStep});
}

TEST(AnalyticsPlay, AScriptedPlaySendsTheExpectedEventsAndAnOptOutStopsItsFileAtOnce) {
    Engine::Testing::TempFolder temp{"apiary-analytics-play"};
    const fs::path folder = temp.path();

    // A fresh store; the player accepts the terms, skips the tutorial and goes to the map. The services
    // start at the acceptance: nothing reaches them before it.
    std::vector<std::string> commands = {R"({"cmd":"clock","set":1700000000})",
                                         R"({"cmd":"step","frames":30})",
                                         AppTesting::AcceptLegalCommand(),
                                         R"({"cmd":"tutorial","skip":true})",
                                         R"({"cmd":"mode","gameModeId":"worldmap"})",
                                         kStep};
    // The game goes to the background and comes back: the social network hears of the return.
    commands.insert(commands.end(), {R"({"cmd":"pause"})", R"({"cmd":"resume"})", kStep});
    // Two bees in zone 2 (the first is free), then back to the map.
    BuyABeeInZone2(commands);
    commands.insert(
        commands.end(),
        {TapCommand("/UpgradeBasePopup/Wrapper/Build"), kStep, TapCommand("/UpgradeBasePopup/Wrapper/Close"),
         kStep, TapCommand("/WorkerZoneScreen/SafeArea/PanelButtonsRight/WorldMap"), kStep});
    // The settings popup from the map's button: the social network's box ticked and saved; then the game
    // goes to the background and comes back again.
    commands.insert(commands.end(), {TapCommand("/WorldMapScreen/SafeArea/Settings"), kStep,
                                     TapCommand("/SettingsPopup/Wrapper/OptOutFacebook/Check"),
                                     TapCommand("/SettingsPopup/Wrapper/ButtonConfirm"),
                                     TapCommand("/SettingsPopup/Wrapper/Close"), kStep, R"({"cmd":"pause"})",
                                     R"({"cmd":"resume"})", kStep, R"({"cmd":"analytics"})"});
    const std::size_t afterOptOut = commands.size() - 1;
    // After the opt-out (and the return above): zone 3, which the social network hears of when it may,
    // unlocked from its marker (its 20 pollen granted: nothing in the game earns them yet), and a third bee.
    commands.insert(commands.end(), {R"({"cmd":"grant","resource":1,"amount":20})",
                                     TapCommand(std::string(kMap) + "/Zone3/Sign"), kStep,
                                     TapCommand("/UnlockZonePopup/Wrapper/ButtonUnlock"), kStep});
    commands.push_back(R"({"cmd":"grant","currency":1,"amount":1000})");
    BuyABeeInZone2(commands);
    commands.push_back(R"({"cmd":"quit"})");

    const std::vector<Json> answers = AppTesting::RunConsole(folder, folder / "prefs.sqlite", commands);
    ASSERT_EQ(answers.size(), commands.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (!answers[i].contains("hit"))
            continue;
        // A building's tap names the building it aimed at in its answer.
        const Json command = Json::parse(commands[i]);
        const std::string aimed = command.value("path", answers[i].value("path", ""));
        const std::string hit = answers[i].at("hit");
        EXPECT_TRUE(!hit.empty() && (hit.rfind(aimed, 0) == 0 || aimed.rfind(hit, 0) == 0))
            << i << ": " << aimed << " hit " << hit;
    }

    // The console sees what the files show: the social network set up but no longer hearing the game.
    const Json& services = answers[afterOptOut]["services"];
    ASSERT_EQ(services.size(), 2u) << answers[afterOptOut].dump();
    EXPECT_EQ(services[0]["service"], "social");
    EXPECT_EQ(services[0]["initialized"], true);
    EXPECT_EQ(services[0]["receiving"], false);
    EXPECT_EQ(services[0]["file"], (folder / "social-events.jsonl").string());
    EXPECT_EQ(services[1]["receiving"], true);

    const Json activation = {{"call", "activateApp"},
                             {"eventName", "fb_mobile_activate_app"},
                             {"valueToSum", 0.0},
                             {"parameters", Json::object()}};
    const std::vector<Json> social = {
        {{"call", "initialize"}, {"eventName", ""}, {"valueToSum", 0.0}, {"parameters", Json::object()}},
        activation,
        AppEvent("fb_mobile_tutorial_completion"),
        activation,
        // nothing after the opt-out: neither the second return nor zone 3's "fb_mobile_achievement_unlocked"
    };
    EXPECT_EQ(EventsIn(folder / "social-events.jsonl"), social);
    const std::vector<Json> analytics = {
        {{"call", "initialize"}, {"status", 0}, {"statusName", ""}, {"progression", ""}},
        Completed("tutorial:complete"),
        Completed("zone2:workers001"),
        Completed("zone2:workers002"),
        // this service was not opted out of
        Completed("zone3:unlocked"),
        Completed("zone2:workers003"),
    };
    EXPECT_EQ(EventsIn(folder / "analytics-events.jsonl"), analytics);
}

}  // namespace
