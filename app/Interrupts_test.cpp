// SIGTERM and SIGINT end every kind of run the way quitting does: the real program is started, interrupted
// in the middle of its run, and must exit normally with the quit's save in its store.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program with its standard input and output on pipes of ours.
class Running {
public:
    Running(const fs::path& store, const std::vector<std::string>& args) {
        int in[2];
        int out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        const std::string program = std::string(APIARY_BINARY_DIR) + "/app/apiary";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("APIARY_STORE", store.c_str(), 1);
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDERR_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> argv{const_cast<char*>("apiary")};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~Running() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(input_);
        ::close(output_);
    }

    void Send(const std::string& line) {
        ASSERT_EQ(::write(input_, line.data(), line.size()), ssize_t(line.size()));
    }

    // The next line of standard output, waiting up to `limit` for it.
    std::optional<std::string> ReadLine(std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto deadline = Clock::now() + limit;
        while (true) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char chunk[4096];
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Its exit status, or nothing if it has not ended within `limit`.
    std::optional<int> Wait(std::chrono::seconds limit) {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                return status_ = status;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    void Signal(int signal) { ::kill(pid_, signal); }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
    std::optional<int> status_;
};

// The time the player was last active as the store holds it; nothing when no save reached the store.
std::optional<std::int64_t> SavedTimeLastActive(const fs::path& store) {
    Engine::SqlitePreferenceStore prefs(store);
    const std::string text = prefs.GetString("idleincome");
    if (text.empty())
        return std::nullopt;
    return Engine::Json::parse(text).at("timeLastActive").get<std::int64_t>();
}

class InterruptTest : public ::testing::Test {
protected:
    InterruptTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~InterruptTest() override { fs::remove_all(dir); }

    // Interrupts the run and expects it to end at once with exit code 0.
    static void InterruptAndExpectANormalEnd(Running& run, int signal) {
        run.Signal(signal);
        const auto status = run.Wait(std::chrono::seconds(30));
        ASSERT_TRUE(status.has_value()) << "still running 30 s after the signal";
        ASSERT_TRUE(WIFEXITED(*status))
            << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
        EXPECT_EQ(WEXITSTATUS(*status), 0);
    }

    const fs::path dir = fs::temp_directory_path() / ("apiary-interrupt-" + std::to_string(::getpid()));
    const fs::path store = dir / "prefs.sqlite";
    Engine::LogCapture quiet;
};

TEST_F(InterruptTest, ALongHeadlessOrDemoRunEndsThroughTheQuitAndSaves) {
    struct Case {
        std::vector<std::string> args;
        int signal;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--seconds", "100000"}, SIGTERM},
        {{"--demo", "--seconds", "100000", "--store", store.string()}, SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        fs::remove(store);
        const std::int64_t before = std::time(nullptr);
        Running run(store, c.args);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ASSERT_FALSE(run.Wait(std::chrono::seconds(0)).has_value()) << "the run ended before the signal";
        InterruptAndExpectANormalEnd(run, c.signal);
        const auto saved = SavedTimeLastActive(store);
        ASSERT_TRUE(saved.has_value()) << "no save was written";
        EXPECT_GE(*saved, before);
        EXPECT_LE(*saved, std::int64_t(std::time(nullptr)));
    }
}

// The console is stopped while it waits for its next line and while one step command runs; the clock is
// frozen first, so the saved time can only be the quit's.
TEST_F(InterruptTest, AConsoleSessionEndsThroughTheQuitAndSaves) {
    for (const bool midStep : {false, true}) {
        SCOPED_TRACE(midStep ? "during a step" : "waiting for a line");
        fs::remove(store);
        Running run(store, {"--headless", "--console"});
        run.Send("{\"cmd\":\"step\",\"frames\":20}\n{\"cmd\":\"clock\",\"set\":1800000000}\n");
        ASSERT_TRUE(run.ReadLine().has_value());
        ASSERT_EQ(run.ReadLine(), R"({"ok":true,"now":1800000000,"frozen":true,"offset":0})");
        if (midStep) {
            run.Send("{\"cmd\":\"step\",\"frames\":10000000}\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        InterruptAndExpectANormalEnd(run, SIGTERM);
        if (midStep) {
            // The step is cut short and still answered.
            const auto answer = run.ReadLine(std::chrono::seconds(1));
            ASSERT_TRUE(answer.has_value());
            const auto stepped = Engine::Json::parse(*answer).at("stepped").get<std::int64_t>();
            EXPECT_GT(stepped, 0);
            EXPECT_LT(stepped, 10000000);
        }
        EXPECT_EQ(SavedTimeLastActive(store), 1800000000);
    }
}

}  // namespace
