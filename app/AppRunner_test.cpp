#include "app/AppRunner.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/WindowEvents.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/data/Scenes.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreBackups.h"
#include "game/idleincome/managers/IdleIncomeManager.h"

namespace {

class QuitProbe : public Engine::Component {
public:
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(RunConsole, AnswersEachCommandOnOneLineAndQuitsAtTheEndOfInput) {
    Engine::LogCapture quiet;
    Engine::World world;
    auto& probe = world.CreateObject("Main").AddComponent<QuitProbe>();
    std::istringstream in("{\"cmd\":\"step\",\"frames\":2}\n\n   \r\n{\"cmd\":\"nope\"}\r\n{\"cmd\":\n");
    std::ostringstream out;
    RunConsole(world, in, out);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();  // blank lines get no answer
    EXPECT_EQ(Engine::Json::parse(lines[0])["stepped"], 2);
    EXPECT_EQ(Engine::Json::parse(lines[1])["ok"], false);
    EXPECT_EQ(Engine::Json::parse(lines[2])["ok"], false);  // cut off mid-command
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(probe.quits, 1);
}

TEST(RunConsole, StopsReadingAtQuit) {
    Engine::LogCapture quiet;
    Engine::World world;
    auto& probe = world.CreateObject("Main").AddComponent<QuitProbe>();
    std::istringstream in("{\"cmd\":\"quit\"}\n{\"cmd\":\"step\",\"frames\":2}\n");
    std::ostringstream out;
    RunConsole(world, in, out);
    EXPECT_EQ(out.str(), "{\"ok\":true,\"quit\":true}\n");
    EXPECT_EQ(world.time().frameCount, 0);
    EXPECT_EQ(probe.quits, 1);
}

// The whole program, with the main scene of the source tree and a store of its own, in which the player
// has accepted the legal documents (the headless runs have nobody to tap the consent popup).
class RunAppTest : public ::testing::Test {
protected:
    RunAppTest()
        : store_(std::filesystem::temp_directory_path() /
                 ("apiary-app-" + std::to_string(::getpid()) + ".sqlite")) {
        Engine::SqlitePreferenceStore store(store_);
        store.SetInt("legal.tos", 1);
        store.SetInt("legal.privacy", 1);
        store.Flush();
    }
    ~RunAppTest() override {
        std::error_code ec;
        std::filesystem::remove(store_, ec);
        std::filesystem::remove(std::filesystem::path(store_).replace_extension(".log"), ec);
        for (const auto& backup : Engine::StoreBackups::List(store_))
            std::filesystem::remove(backup.file, ec);
    }

    const std::filesystem::path& StorePath() const { return store_; }

    int Run(std::vector<std::string> args, const std::string& input = {}) {
        args.push_back("--store");
        args.push_back(store_.string());
        std::istringstream in(input);
        out.str({});
        err.str({});
        return RunApp(args, in, out, err);
    }

    // The "idleincome" document as the last run saved it.
    Engine::Json SavedIdleIncome() const {
        std::string error;
        const auto entries = Engine::SqlitePreferenceStore::ReadFile(store_, error);
        if (!entries || !entries->contains("idleincome"))
            return {};
        return Engine::Json::parse(std::get<std::string>(entries->at("idleincome")));
    }

    Engine::LogCapture quiet;
    std::ostringstream out;
    std::ostringstream err;

private:
    std::filesystem::path store_;
};

class FrozenClock {
public:
    explicit FrozenClock(std::int64_t now) { Engine::UnixClock::Set(now); }
    ~FrozenClock() { Engine::UnixClock::Release(); }
    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;
};

// Runs shorter than the five seconds between the game's own refreshes: only the end of the run can have
// marked the player active.
TEST_F(RunAppTest, EveryWayARunEndsMarksThePlayerActiveAndSaves) {
    constexpr std::int64_t kStart = 1700000000;
    const FrozenClock clock(kStart);
    ASSERT_EQ(Run({"--headless", "--frames", "30"}), 0) << err.str();
    ASSERT_EQ(SavedIdleIncome()["timeLastActive"], kStart);

    struct End {
        std::vector<std::string> args;
        std::string input;
    };
    const std::vector<End> ends = {
        {{"--headless", "--frames", "30"}, ""},
        {{"--headless", "--seconds", "0.5"}, ""},
        {{"--demo", "--frames", "30"}, ""},
        {{"--console"}, "{\"cmd\":\"step\",\"frames\":30}\n{\"cmd\":\"quit\"}\n"},
        {{"--console"}, "{\"cmd\":\"step\",\"frames\":30}\n"},  // the end of the input
    };
    std::int64_t now = kStart;
    for (const auto& end : ends) {
        now += 100;  // less than the five minutes that make an absence pay
        Engine::UnixClock::Set(now);
        ASSERT_EQ(Run(end.args, end.input), 0) << end.args.front() << ": " << err.str();
        EXPECT_EQ(SavedIdleIncome()["timeLastActive"], now) << end.args.front() << " " << end.args.back();
    }
}

// An absence income that waits to be collected keeps the time it is measured from, however the run ends.
TEST_F(RunAppTest, AnIncomeWaitingToBeCollectedIsLeftAsItIs) {
    constexpr std::int64_t kStart = 1700000000;
    const FrozenClock clock(kStart);
    ASSERT_EQ(Run({"--headless", "--seconds", "6"}), 0) << err.str();  // samples zone 2's production
    ASSERT_GT(SavedIdleIncome()["zoneIdleIncomeDataCollection"]["items"][0]["production"]["amount"], 0);
    Engine::UnixClock::Set(kStart + 3600);
    ASSERT_EQ(Run({"--headless", "--frames", "30"}), 0) << err.str();
    const auto saved = SavedIdleIncome();
    EXPECT_EQ(saved["timeLastActive"], kStart);
    EXPECT_GT(saved["zoneIdleIncomeDataCollection"]["items"][0]["idleIncome"]["amount"], 0);
}

// Closing the window quits through the same code as the other ends of a run. Driven here through the
// window's event handler, so it runs on a machine without a display.
TEST_F(RunAppTest, ClosingTheWindowMarksThePlayerActiveAndSaves) {
    constexpr std::int64_t kStart = 1700000000;
    const FrozenClock clock(kStart);
    ASSERT_EQ(Run({"--headless", "--frames", "30"}), 0) << err.str();

    Engine::SqlitePreferenceStore store(StorePath());
    Engine::PreferenceStore::SetCurrent(&store);
    {
        Engine::World world;
        ASSERT_TRUE(world.System<Engine::Scenes>().Load("splash"));
        world.StepFrames(10, 1.0f / 60);
        ASSERT_NE(world.FindObjectOfType<Modules::Game::IdleIncome::Managers::IdleIncomeManager>(), nullptr);
        Engine::UnixClock::Set(kStart + 100);
        SDL_Event close{};
        close.type = SDL_QUIT;
        WindowEvents().Handle(close, world);
        EXPECT_TRUE(world.quitRequested());
    }
    Engine::PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(SavedIdleIncome()["timeLastActive"], kStart + 100);
}

TEST_F(RunAppTest, ConsoleOnStandardInputRunsTheMainScene) {
    EXPECT_EQ(Run({"--console", "--scene", "counters", "--dt", "0.5"},
                  "{\"cmd\":\"step\",\"seconds\":3}\n{\"cmd\":\"list\",\"type\":\"DemoCounter\"}\n"),
              0);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u) << out.str() << err.str();
    EXPECT_EQ(Engine::Json::parse(lines[0])["stepped"], 6);
    EXPECT_EQ(Engine::Json::parse(lines[1])["objects"].size(), 2u);
    EXPECT_EQ(err.str(), "");
}

TEST_F(RunAppTest, DemoReportsWhatRanForAPerson) {
    EXPECT_EQ(Run({"--demo", "--scene", "counters", "--frames", "120"}), 0);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u) << out.str();  // a scene without the game: nobody played
    EXPECT_TRUE(lines[0].starts_with("Apiary demo: scene \"counters\", 120 frames, 2 s of game time in "))
        << lines[0];
    EXPECT_EQ(lines[1], "  log: 0 warnings, 0 errors");

    // The game itself: what was bought and delivered, the balances as the game shows them.
    EXPECT_EQ(Run({"--demo", "--seconds", "30"}), 0);
    const std::string report = out.str();
    EXPECT_NE(report.find("Apiary demo: scene \"splash\", 1800 frames, 30 s of game time"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\n  zone 2: "), std::string::npos) << report;
    EXPECT_NE(report.find("\n  balances: Honey "), std::string::npos) << report;
    EXPECT_EQ(report.find('{'), std::string::npos) << report;  // no component census, no JSON
    EXPECT_EQ(report.find("999999"), std::string::npos) << report;
}

TEST_F(RunAppTest, ExitCodes) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("usage: apiary"), std::string::npos);
    EXPECT_EQ(Run({"--headless", "--frames", "3"}), 0);
    EXPECT_EQ(out.str(), "");  // a plain run writes only to the log
    EXPECT_EQ(Run({"--headless", "--frames", "x"}), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("usage: apiary"), std::string::npos);
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--scene", "missing"}), 1);
    EXPECT_NE(err.str().find("the scene \"missing\" could not be loaded"), std::string::npos) << err.str();
}

TEST_F(RunAppTest, OffscreenDrawsTheFramesAndWritesTheLastOneAsAPng) {
    const auto shot =
        std::filesystem::temp_directory_path() / ("apiary-app-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(Run({"--offscreen", "--frames", "1", "--screenshot", shot.string()}), 0) << err.str();
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    // The splash's first frame: "0%" in white in the label's box (400 x 60 around (540, 280), so rows 1610
    // to 1670 from the top), the sky of its picture well above it.
    auto lit = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int row = top; row < bottom; ++row) {
            const auto* line = static_cast<const std::uint8_t*>(png->pixels) + row * png->pitch;
            for (int x = left; x < right; ++x) n += line[x * 4] > 200 ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(lit(340, 1610, 740, 1670), 100);
    int sky = 0;
    for (int row = 0; row < 100; ++row) {
        const auto* line = static_cast<const std::uint8_t*>(png->pixels) + row * png->pitch;
        for (int x = 0; x < 500; ++x) sky += line[x * 4 + 2] > line[x * 4] + 40 ? 1 : 0;
    }
    EXPECT_EQ(sky, 500 * 100);
    SDL_FreeSurface(png);
    std::filesystem::remove(shot);

    // The counters scene draws nothing: its frame is one flat colour, written but failing the run.
    EXPECT_EQ(Run({"--offscreen", "--frames", "1", "--scene", "counters", "--screenshot", shot.string()}), 1);
    EXPECT_NE(
        err.str().find("apiary: --screenshot: the frame is one flat colour (#000000) and shows nothing of "
                       "the game; " +
                       shot.string() + " was written all the same"),
        std::string::npos)
        << err.str();
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);

    EXPECT_EQ(Run({"--offscreen", "--frames", "1", "--screenshot", "/no-such-folder/shot.png"}), 1);
    EXPECT_NE(err.str().find("apiary: --screenshot: cannot write /no-such-folder/shot.png"),
              std::string::npos)
        << err.str();
}

}  // namespace

namespace {

std::string Script(std::initializer_list<const char*> commands) {
    std::string text;
    for (const char* c : commands) text += std::string(c) + "\n";
    return text;
}

}  // namespace

// The whole start-up path and the save: splash, main scene, services, a zone unlocked through its popup with
// granted resources, saved on quit and read back by the next start.
TEST_F(RunAppTest, AZoneUnlockedThroughItsPopupIsStillUnlockedAfterARestart) {
    ASSERT_EQ(Run({"--console"},
                  Script({R"({"cmd":"step","frames":10})", R"({"cmd":"tutorial","skip":true})",
                          R"({"cmd":"mode","gameModeId":"worldmap"})",
                          R"({"cmd":"popup.unlockzone","zoneId":3})", R"({"cmd":"step","frames":30})",
                          R"({"cmd":"tap","path":"/UnlockZonePopup/Wrapper/ButtonUnlock"})",
                          R"({"cmd":"zones"})", R"({"cmd":"grant","resource":1,"amount":4})",
                          R"({"cmd":"popup.hide"})", R"({"cmd":"step","frames":60})",
                          R"({"cmd":"popup.unlockzone","zoneId":3})", R"({"cmd":"step","frames":30})",
                          R"({"cmd":"tap","path":"/UnlockZonePopup/Wrapper/ButtonUnlock"})",
                          R"({"cmd":"step","frames":60})", R"({"cmd":"popups"})", R"({"cmd":"quit"})"})),
              0);
    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 16u) << out.str();
    for (const auto& line : lines) EXPECT_TRUE(Engine::Json::parse(line)["ok"].get<bool>()) << line;
    EXPECT_EQ(Engine::Json::parse(lines[3])["canUnlock"], false);
    EXPECT_EQ(Engine::Json::parse(lines[5])["hit"], "/UnlockZonePopup/Wrapper/ButtonUnlock");
    EXPECT_EQ(Engine::Json::parse(lines[6])["zones"][2]["unlocked"],
              false);  // the disabled button did nothing
    EXPECT_EQ(Engine::Json::parse(lines[10])["canUnlock"], true);
    EXPECT_EQ(Engine::Json::parse(lines[14])["popups"].size(), 0u);  // it closed itself after unlocking

    ASSERT_EQ(Run({"--console"}, Script({R"({"cmd":"step","frames":10})", R"({"cmd":"zones"})",
                                         R"({"cmd":"state","document":"resources"})", R"({"cmd":"quit"})"})),
              0);
    lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    const auto zones = Engine::Json::parse(lines[1])["zones"];
    EXPECT_EQ(zones[2]["zoneId"], 3);
    EXPECT_EQ(zones[2]["unlocked"], true);
    EXPECT_EQ(zones[3]["unlocked"], false);
    EXPECT_EQ(Engine::Json::parse(lines[2])["value"]["items"][0]["amount"], 0);  // the price was paid
}

// Idle income across real starts: the production sampled before quitting pays for every second away, and a
// clock set back pays nothing rather than a negative amount.
TEST_F(RunAppTest, TheTimeAwayIsPaidOnTheNextStartAndAClockSetBackPaysNothing) {
    auto idleIncome = [](const std::string& line) { return Engine::Json::parse(line); };
    ASSERT_EQ(Run({"--console"},
                  Script({R"({"cmd":"clock","set":1700000000})", R"({"cmd":"step","frames":10})",
                          R"({"cmd":"step","seconds":6})", R"({"cmd":"idleincome"})", R"({"cmd":"quit"})"})),
              0);
    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 5u) << out.str();
    const auto before = idleIncome(lines[3]);
    ASSERT_FALSE(before["zones"].empty());
    const double production = before["zones"][0]["production"].get<double>();
    ASSERT_GT(production, 0);

    ASSERT_EQ(Run({"--console"}, Script({R"({"cmd":"clock","set":1700003600})",
                                         R"({"cmd":"step","frames":10})", R"({"cmd":"idleincome"})",
                                         R"({"cmd":"idleincome.collect"})", R"({"cmd":"quit"})"})),
              0);
    lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 5u) << out.str();
    const auto back = idleIncome(lines[2]);
    EXPECT_TRUE(back["canCollect"].get<bool>());
    EXPECT_DOUBLE_EQ(back["zones"][0]["idleIncome"].get<double>(), 3600 * production);
    const auto announced = idleIncome(lines[3])["announced"];
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_DOUBLE_EQ(announced[0]["amount"].get<double>(), 3600 * production);

    // The device clock goes back a day: nothing to collect, nothing negative, and play goes on from there.
    ASSERT_EQ(
        Run({"--console"}, Script({R"({"cmd":"clock","set":1699917200})", R"({"cmd":"step","frames":10})",
                                   R"({"cmd":"idleincome"})", R"({"cmd":"step","seconds":6})",
                                   R"({"cmd":"idleincome"})", R"({"cmd":"quit"})"})),
        0);
    lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 6u) << out.str();
    for (const int i : {2, 4}) {
        const auto state = idleIncome(lines[i]);
        EXPECT_FALSE(state["canCollect"].get<bool>()) << lines[i];
        for (const auto& zone : state["zones"]) EXPECT_GE(zone["idleIncome"].get<double>(), 0) << lines[i];
    }
    EXPECT_EQ(idleIncome(lines[4])["timeLastActive"], 1699917200);  // active again at the clock's time
}
