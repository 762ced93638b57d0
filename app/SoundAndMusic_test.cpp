// The real program's sound, headless: it plays silently (no device is needed or opened), keeps the state
// the music and the volume would have, and the settings popup's switches change it by taps; a restart
// keeps the player's choice.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/ConsoleRun.h"
#include "engine/data/Json.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using AppTesting::TapCommand;
using Engine::Json;

constexpr const char* kZone2 = "/Main/Services/GameModeManager/WorldMapGameMode/Map/Zone2/Sign";
constexpr const char* kSettingsButton = "/WorkerZoneScreen/SafeArea/PanelButtonsRight/Settings";
constexpr const char* kMusicSwitch = "/SettingsPopup/Wrapper/Music/Check";
constexpr const char* kSoundSwitch = "/SettingsPopup/Wrapper/Sound/Check";
const std::string kStep = R"({"cmd":"step","seconds":1})";
const std::string kAudio = R"({"cmd":"audio"})";

// A fresh store: the splash loads the game, the terms are accepted, the tutorial is skipped, and zone 2 is
// entered from the map.
std::vector<std::string> Start(bool freshStore) {
    std::vector<std::string> commands = {R"({"cmd":"clock","set":1700000000})",
                                         R"({"cmd":"step","frames":30})"};
    if (freshStore)
        commands.insert(commands.end(), {AppTesting::AcceptLegalCommand(), R"({"cmd":"tutorial","skip":true})",
                                         R"({"cmd":"mode","gameModeId":"worldmap"})"});
    commands.insert(commands.end(), {kStep, TapCommand(kZone2), kStep});
    return commands;
}

TEST(SoundAndMusic, HeadlessTheSwitchesWorkByTapAndTheChoiceSurvivesARestart) {
    Engine::Testing::TempFolder temp{"apiary-sound"};
    const fs::path folder = temp.path();
    const fs::path store = folder / "prefs.sqlite";

    std::vector<std::string> commands = Start(true);
    const std::size_t atStart = commands.size();
    commands.insert(commands.end(), {kAudio, TapCommand(kSettingsButton), kStep, TapCommand(kMusicSwitch),
                                     kAudio, TapCommand(kMusicSwitch), kAudio, TapCommand(kSoundSwitch),
                                     kAudio, R"({"cmd":"quit"})"});
    const std::vector<Json> first = AppTesting::RunConsole(folder, store, commands);
    ASSERT_EQ(first.size(), commands.size());
    const Json& playing = first[atStart];
    EXPECT_EQ(playing["backend"], "silent");
    EXPECT_EQ(playing["music"], "meadow");
    EXPECT_EQ(playing["masterVolume"], 1.0);
    EXPECT_EQ(first[atStart + 3].at("hit"), kMusicSwitch);
    EXPECT_EQ(first[atStart + 4]["music"], "");  // stopped by the tap
    EXPECT_EQ(first[atStart + 4]["masterVolume"], 1.0);
    EXPECT_EQ(first[atStart + 6]["music"], "meadow");
    // The settings button and the two switch taps so far each ticked; the tap that turned the sound off
    // is already silent.
    EXPECT_EQ(first[atStart + 6]["effects"].value("tap", 0), 3);
    EXPECT_EQ(first[atStart + 8]["music"], "");
    EXPECT_EQ(first[atStart + 8]["masterVolume"], 0.0);
    EXPECT_EQ(first[atStart + 8]["effects"].value("tap", 0), 3);

    commands = Start(false);
    commands.insert(commands.end(), {kAudio, R"({"cmd":"quit"})"});
    const std::vector<Json> second = AppTesting::RunConsole(folder, store, commands);
    ASSERT_EQ(second.size(), commands.size());
    EXPECT_EQ(second[commands.size() - 2]["music"], "");
    EXPECT_EQ(second[commands.size() - 2]["masterVolume"], 0.0);
}

}  // namespace
