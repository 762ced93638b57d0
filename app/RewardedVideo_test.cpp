// The footer's booster video in the real program, through its console: tapped, skipped (no reward), tapped
// again and watched to its end (the charges are back), with the ad network's own record beside the save,
// which stops once the player opts out in the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/testing/ConsoleRun.h"
#include "engine/core/TemporaryFolder.h"

namespace {

using AppTesting::RunConsole;
using AppTesting::TapCommand;
using Engine::Json;

const std::string kFooter = "/WorkerZoneScreen/SafeArea/PanelFooter";
const std::string kSkip = "/Main/Services/RewardedVideoManager/VideoOverlay/Video/Skip";

bool Active(const Json& list, const std::string& path) {
    for (const auto& object : list["objects"])
        if (object["path"] == path)
            return object["active"].get<bool>();
    ADD_FAILURE() << "no " << path << " in " << list.dump();
    return false;
}

TEST(RewardedVideo, TheBoosterVideoRefillsOnlyWhenWatchedAndTheNetworkStopsRecordingOnceOptedOut) {
    std::string error;
    Engine::TemporaryFolder folder("apiary-ads", error);
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<std::string> commands = {
        // Start-up: a fresh store, the tutorial out of the way.
        R"({"cmd":"clock","set":1700000000})",
        R"({"cmd":"step","frames":30})",
        AppTesting::AcceptLegalCommand(),
        R"({"cmd":"tutorial","skip":true})",
        // The network answers at once and never fails; a video lasts 2 s.
        R"({"cmd":"ads.config","loadDelay":0,"loadFailureRate":0,"showFailureRate":0,"videoSeconds":2})",
        R"({"cmd":"mode","gameModeId":"workerzone","zoneId":2})",
        R"({"cmd":"step","seconds":2,"dt":0.05})",
        TapCommand(kFooter + "/Boost"),
        R"({"cmd":"step","frames":2})",
        TapCommand(kFooter + "/Boost"),
        R"({"cmd":"step","frames":2})",
        TapCommand(kFooter + "/Boost"),
        R"({"cmd":"step","seconds":1})",
        R"({"cmd":"ads.wait","placementKey":"booster"})",
        R"({"cmd":"step","seconds":0.5})",
        TapCommand(kFooter + "/Video"),
        R"({"cmd":"ads.wait","until":"playing"})",
        R"({"cmd":"ads"})",  // playing
        TapCommand(kSkip),
        R"({"cmd":"step","seconds":1.2})",
        R"({"cmd":"ads.wait","placementKey":"booster"})",
        R"({"cmd":"step","seconds":0.5})",
        R"({"cmd":"list","path":")" + kFooter + "\"}",  // skipped
        // Opted out of the ad network in the settings.
        R"({"cmd":"popup.show","popupId":"settings"})",
        R"({"cmd":"step","seconds":1})",
        TapCommand("/SettingsPopup/Wrapper/OptOutIronSource/Check"),
        R"({"cmd":"step","frames":2})",
        TapCommand("/SettingsPopup/Wrapper/ButtonConfirm"),
        R"({"cmd":"step","seconds":1})",
        R"({"cmd":"popup.hide"})",
        R"({"cmd":"step","seconds":1})",
        TapCommand(kFooter + "/Video"),
        R"({"cmd":"ads.wait","until":"playing"})",
        R"({"cmd":"step","seconds":2.5})",
        R"({"cmd":"ads.wait","placementKey":"booster"})",
        R"({"cmd":"step","seconds":0.5})",
        R"({"cmd":"list","path":")" + kFooter + "\"}",  // watched
        R"({"cmd":"ads"})",                             // record
        R"({"cmd":"quit"})",
    };
    const auto answers = RunConsole(folder.path(), folder.path() / "store.sqlite", commands);
    ASSERT_EQ(answers.size(), commands.size());
    // The four looks at the game, in order: the video playing, the footer after the skip and after the
    // watched video, the network's state.
    std::vector<Json> looks;
    for (std::size_t n = 0; n < commands.size(); ++n)
        if (commands[n] == R"({"cmd":"ads"})" || commands[n].find(R"("cmd":"list")") != std::string::npos)
            looks.push_back(answers[n]);
    ASSERT_EQ(looks.size(), 4u);

    EXPECT_TRUE(looks[0]["playing"].get<bool>());
    // Skipped: still no charge, the video is offered again.
    EXPECT_FALSE(Active(looks[1], kFooter + "/Boost"));
    EXPECT_TRUE(Active(looks[1], kFooter + "/Video"));
    // Watched: every charge back.
    EXPECT_TRUE(Active(looks[2], kFooter + "/Boost"));
    EXPECT_FALSE(Active(looks[2], kFooter + "/Video"));

    const Json& ads = looks[3];
    EXPECT_TRUE(ads["optedOut"].get<bool>());
    ASSERT_TRUE(ads.contains("eventFile"));
    EXPECT_EQ(std::filesystem::path(ads["eventFile"].get<std::string>()).parent_path(), folder.path());
    std::ifstream file(ads["eventFile"].get<std::string>());
    std::vector<std::string> events;
    for (std::string line; std::getline(file, line);) events.push_back(Json::parse(line)["event"]);
    // Four placements asked and loaded, the booster's video shown and skipped and its next one loaded; the
    // watched video came after the opt-out and is not recorded.
    EXPECT_EQ(std::count(events.begin(), events.end(), "skipped"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "show"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "loaded"), 5);
}

}  // namespace
