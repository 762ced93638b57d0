// The game is killed again and again in the middle of saving; every time, the store must open cleanly and
// hold one whole save: the documents of one save, never some from one and some from the next.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/currency/dataobjects/CurrencyQuantity.h"
#include "game/resources/dataobjects/ResourceQuantity.h"

namespace {

namespace fs = std::filesystem;

// Starts the real game on `store` running `script`, lets it run for `runFor`, then kills it outright.
void RunAndKill(const fs::path& store, const fs::path& script, std::chrono::milliseconds runFor) {
    const std::string program = std::string(APIARY_BINARY_DIR) + "/app/apiary";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("APIARY_STORE", store.c_str(), 1);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execl(program.c_str(), "apiary", "--headless", "--script", script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(runFor);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 127) << "could not start " << program;
}

bool HasBrokenCopy(const fs::path& store) {
    for (const auto& entry : fs::directory_iterator(store.parent_path())) {
        if (entry.path().filename().string().starts_with(store.filename().string() + ".broken"))
            return true;
    }
    return false;
}

TEST(CrashSafety, KillingTheGameMidSaveAlwaysLeavesOneWholeSave) {
    const fs::path dir = fs::temp_directory_path() / ("apiary-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path store = dir / "prefs.sqlite";
    const fs::path script = dir / "saves.jsonl";
    {
        // Each round changes two documents by the same amount and saves: in any one save, the honey above
        // its starting 100 equals the pollen.
        std::ofstream out(script);
        out << R"({"cmd":"step","frames":10})"
            << "\n";
        for (int i = 0; i < 20000; ++i) {
            out << R"({"cmd":"grant","currency":1,"amount":1})"
                << "\n"
                << R"({"cmd":"grant","resource":1,"amount":1})"
                << "\n"
                << R"({"cmd":"state.save"})"
                << "\n";
        }
        out << R"({"cmd":"quit"})"
            << "\n";
    }

    Engine::LogCapture quiet;
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> runMs(40, 400);
    int killsMidTransaction = 0;
    int trials = 0;
    int lastPollen = 0;
    // How much longer than here a machine takes to reach its first round: a sanitizer build on two busy
    // cores can take many times as long to start. Every run killed before its first round widens the window.
    double slowness = 1;
    // A kill lands inside a save's short transaction only now and then, and more rarely on a loaded machine:
    // keep trying longer while none has.
    while ((trials < 60 || (killsMidTransaction == 0 && trials < 240)) && killsMidTransaction < 5) {
        RunAndKill(store, script,
                   std::chrono::milliseconds(static_cast<std::int64_t>(runMs(rng) * slowness)));
        ++trials;
        // A journal left behind means the kill came inside a flush's transaction.
        if (fs::exists(fs::path(store.string() + "-journal")))
            ++killsMidTransaction;

        Engine::SqlitePreferenceStore prefs(store);
        ASSERT_TRUE(prefs.IsPersistent()) << "trial " << trials;
        ASSERT_FALSE(HasBrokenCopy(store)) << "the store was unreadable after trial " << trials;
        const std::string currencies = prefs.GetString("currencies");
        const std::string resources = prefs.GetString("resources");
        ASSERT_EQ(currencies.empty(), resources.empty()) << "trial " << trials;
        if (currencies.empty()) {
            ASSERT_EQ(lastPollen, 0) << "a save was lost after trial " << trials;
            slowness = std::min(slowness * 1.5, 50.0);
            continue;
        }
        Modules::Game::Currency::DataObjects::CurrencyQuantityCollection honey;
        Modules::Game::Resources::DataObjects::ResourceQuantityCollection pollen;
        Engine::ContentReport report;
        ASSERT_TRUE(Engine::FromJsonText(currencies, honey, report, "currencies")) << currencies;
        ASSERT_TRUE(Engine::FromJsonText(resources, pollen, report, "resources")) << resources;
        ASSERT_NE(honey.FindById(1), nullptr);
        ASSERT_NE(pollen.FindById(1), nullptr);
        const int pollenAmount = pollen.FindById(1)->amount;
        if (pollenAmount == 0)
            slowness = std::min(slowness * 1.5, 50.0);  // saved at start, killed before the first round
        EXPECT_EQ(honey.FindById(1)->amount - 100, pollenAmount)
            << "documents of two saves after trial " << trials;
        EXPECT_GE(pollenAmount, lastPollen) << "an older save came back after trial " << trials;
        lastPollen = pollenAmount;
    }
    EXPECT_GT(lastPollen, 0) << "no run got as far as its first save";
    EXPECT_GE(killsMidTransaction, 1) << "no kill landed inside a save in " << trials << " trials";
    RecordProperty("trials", trials);
    RecordProperty("killsMidTransaction", killsMidTransaction);
    std::cout << trials << " kills, " << killsMidTransaction << " inside a save's transaction, last save had "
              << lastPollen << " rounds\n";
    fs::remove_all(dir);
}

}  // namespace
