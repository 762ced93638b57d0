/*
 * Checks the log file against real files on disk, and the parsing of level names. The fixture
 * gives each test an empty folder and a capture that mutes the console; its destructor closes the
 * log file before deleting the folder. The tests that read a log back close it first, so that
 * buffered lines have reached the disk.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a search for an expected line fails the
// test instead of throwing.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    // The process id keeps test programs that run side by side apart; the first remove_all clears
    // what an earlier process with the same id may have left.
    LogFileTest() : dir_(fs::temp_directory_path() / ("apiary-log-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~LogFileTest() override {
        Engine::Log::CloseFile();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    Engine::LogCapture quiet;  // keeps standard error clean; the file still gets every line
};

TEST_F(LogFileTest, TakesEveryLevelWhateverTheConsoleShows) {
    const Engine::LogLevel before = Engine::Log::ConsoleLevel();
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    std::string error;
    ASSERT_TRUE(Engine::Log::OpenFile(dir_ / "game.log", 1 << 20, 2, error)) << error;
    Engine::Log::Debug("time last active {0}", 17);
    Engine::Log::Info("an info line");
    Engine::Log::Warning("a warning");
    Engine::Log::CloseFile();
    // CloseFile has dropped the logger, so this line must not reach the file.
    Engine::Log::Info("after closing");
    Engine::Log::SetConsoleLevel(before);

    const std::string text = ReadAll(dir_ / "game.log");
    EXPECT_NE(text.find("[debug] time last active 17\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[info] an info line\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] a warning\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after closing"), std::string::npos) << text;
}

// However long the game runs, the log takes at most (files kept + 1) x the size of one, and the newest
// lines are in the file that has the plain name.
TEST_F(LogFileTest, RotatesAndStaysBounded) {
    constexpr std::size_t kMaxBytes = 4096;
    constexpr std::size_t kKept = 2;
    std::string error;
    ASSERT_TRUE(Engine::Log::OpenFile(dir_ / "game.log", kMaxBytes, kKept, error)) << error;
    // Each line takes 53 to 56 bytes (23 of time, 7 for the level, 20 to 23 of text, two spaces
    // and a newline), so the run writes over 100,000 bytes into room for 3 x 4096 = 12,288 and has
    // to rotate many times.
    for (int i = 0; i < 2000; ++i) Engine::Log::Debug("line {0} of a long run", i);
    Engine::Log::CloseFile();

    std::uintmax_t total = 0;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        ++files;
        EXPECT_LE(entry.file_size(), kMaxBytes) << entry.path();
        total += entry.file_size();
    }
    EXPECT_EQ(files, static_cast<int>(kKept + 1));
    EXPECT_LE(total, (kKept + 1) * kMaxBytes);
    EXPECT_TRUE(fs::exists(dir_ / "game.1.log"));
    EXPECT_TRUE(fs::exists(dir_ / "game.2.log"));
    EXPECT_NE(ReadAll(dir_ / "game.log").find("line 1999 of a long run"), std::string::npos);
    EXPECT_EQ(ReadAll(dir_ / "game.log").find("line 0 of a long run\n"), std::string::npos);
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsReported) {
    // A file where the folder should be.
    std::ofstream(dir_ / "blocker") << "x";
    std::string error;
    // A regular file cannot have entries below it, so this fails whatever the user's permissions
    // are.
    EXPECT_FALSE(Engine::Log::OpenFile(dir_ / "blocker" / "game.log", 4096, 1, error));
    EXPECT_FALSE(error.empty());
}

TEST(LogLevels, ParseTheirNamesOnly) {
    EXPECT_EQ(Engine::ParseLogLevel("debug"), Engine::LogLevel::Debug);
    EXPECT_EQ(Engine::ParseLogLevel("info"), Engine::LogLevel::Info);
    EXPECT_EQ(Engine::ParseLogLevel("warning"), Engine::LogLevel::Warning);
    EXPECT_EQ(Engine::ParseLogLevel("error"), Engine::LogLevel::Error);
    // Matching is exact: no case folding and no abbreviations.
    EXPECT_FALSE(Engine::ParseLogLevel("WARNING").has_value());
    EXPECT_FALSE(Engine::ParseLogLevel("warn").has_value());
    EXPECT_FALSE(Engine::ParseLogLevel("").has_value());
}

}  // namespace
