// The real program travelling the way a player does, by taps: map -> zone 2 -> map -> base zone -> map ->
// zone 3 -> map, twenty times; after the first trip, which makes what later visits keep, the scene ends
// each trip with as many objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/ConsoleRun.h"
#include "engine/data/Json.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Json;

constexpr const char* kMap = "/Main/Services/GameModeManager/WorldMapGameMode/Map";
constexpr const char* kMapButton = "/WorkerZoneScreen/SafeArea/PanelButtonsRight/WorldMap";

using AppTesting::TapCommand;

TEST(WorldMapTravel, TwentyRoundTripsByTapsLeaveTheSceneAsItWas) {
    Engine::Testing::TempFolder temp{"apiary-worldmap-travel"};
    const fs::path folder = temp.path();
    const std::string step = R"({"cmd":"step","seconds":2})";
    const std::string map = kMap;
    // What counts: every object but the clouds, which come and go with the clock.
    const std::vector<std::string> count = {R"({"cmd":"list"})", R"({"cmd":"list","type":"WorldMapCloud"})"};

    // A player who has accepted the legal documents and is past the tutorial (whose story panel would take
    // the first taps in zone 2), back on the map.
    std::vector<std::string> commands = {
        R"({"cmd":"clock","set":1700000000})", R"({"cmd":"step","frames":30})",
        AppTesting::AcceptLegalCommand(), R"({"cmd":"tutorial","skip":true})",
        R"({"cmd":"mode","gameModeId":"worldmap"})", step,
        // The ad network sets up its placements (an object each) on its own thread, in real time: they
        // are all there before the count.
        R"({"cmd":"ads.wait"})",
        // Zone 3 wants pollen, which only the scout tower's trips earn: granted here, more than it asks.
        R"({"cmd":"grant","resource":1,"amount":20})", TapCommand(map + "/Zone3/Sign"), step,
        TapCommand("/UnlockZonePopup/Wrapper/ButtonUnlock"), step};
    std::size_t before = 0;
    std::vector<std::size_t> modeChecks;
    const auto expectMode = [&] {
        commands.push_back(R"({"cmd":"mode"})");
        modeChecks.push_back(commands.size() - 1);
    };
    for (int round = 0; round < 20; ++round) {
        for (const char* zone : {"/Zone2/Sign", "/Zone1/Sign", "/Zone3/Sign"}) {
            commands.push_back(TapCommand(map + zone));
            commands.push_back(step);
            expectMode();
            // The base zone's screen is still to come: its way back is the mode switch.
            commands.push_back(std::string(zone) == "/Zone1/Sign"
                                   ? R"({"cmd":"mode","gameModeId":"worldmap"})"
                                   : TapCommand(kMapButton));
            commands.push_back(step);
            expectMode();
        }
        // The first trip makes what later visits keep (the worker-zone screen): the count starts after it.
        if (round == 0) {
            commands.insert(commands.end(), count.begin(), count.end());
            before = commands.size() - 2;
        }
    }
    commands.push_back(step);
    commands.insert(commands.end(), count.begin(), count.end());
    const std::size_t after = commands.size() - 2;
    commands.push_back(R"({"cmd":"popups"})");
    commands.push_back(R"({"cmd":"quit"})");

    const std::vector<Json> answers = AppTesting::RunConsole(folder, folder / "prefs.sqlite", commands);
    ASSERT_EQ(answers.size(), commands.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Every tap reached what it aimed at: a marker takes the tap on its sign, a button on itself or a
        // part of it.
        if (answers[i].contains("hit")) {
            const std::string aimed = Json::parse(commands[i]).at("path");
            const std::string hit = answers[i].at("hit");
            EXPECT_TRUE(!hit.empty() && (hit.rfind(aimed, 0) == 0 || aimed.rfind(hit, 0) == 0))
                << i << ": " << aimed << " hit " << hit;
        }
    }
    // The way there, the way back: zone 2, the base zone and zone 3 in turn, the map after each.
    const char* const expected[] = {"workerzone", "worldmap",   "basezone",
                                    "worldmap",   "workerzone", "worldmap"};
    for (std::size_t i = 0; i < modeChecks.size(); ++i)
        EXPECT_EQ(answers[modeChecks[i]].at("active"), expected[i % 6]) << "trip " << i;

    const auto objects = [&](std::size_t at) {
        return answers[at].at("objects").size() - answers[at + 1].at("objects").size();
    };
    EXPECT_EQ(objects(after), objects(before));
    EXPECT_TRUE(answers[after + 2].at("popups").empty());
}

}  // namespace
