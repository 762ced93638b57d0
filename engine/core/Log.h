#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);
// The level named "debug", "info", "warning" or "error"; nothing for any other text.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The game's log. Messages go to every installed sink; the console sink (standard error) is installed by
// default, shows warnings and errors unless set lower, and can be muted. A log file, once opened, takes
// every level. Safe to call from any thread.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Debug(std::string_view format, const Args&... args) {
        Write(LogLevel::Debug, Format(format, args...));
    }
    template <class... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, args...));
    }
    template <class... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, args...));
    }
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Console output: on by default. Tests and the automation console turn it off or down.
    static void SetConsoleEnabled(bool enabled);
    static void SetConsoleLevel(LogLevel minimum);
    static LogLevel ConsoleLevel();

    // Writes every line from now on, of every level and with its time, to `file` as well. When the file
    // would grow beyond `maxBytes` it is renamed to "<stem>.1<ext>" (the older ones move up to
    // "<stem>.<maxFiles><ext>", the oldest is dropped) and a new one is started, so the log never takes more
    // than (maxFiles + 1) x maxBytes. Replaces a file opened before. False, with the reason, when the file
    // cannot be opened; the log then goes on without it.
    static bool OpenFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t maxFiles,
                         std::string& error);
    // Writes out what is buffered and stops writing to the file.
    static void CloseFile();
};

// Keeps every entry written while it exists; a test's view of the log.
class LogCapture : public LogSink {
public:
    explicit LogCapture(bool muteConsole = true);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;
    // Number of entries of this level whose message equals `message` exactly.
    int Count(LogLevel level, std::string_view message) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    // Hands over what was written since the last call and forgets it.
    std::vector<LogEntry> Drain();
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    bool mutedConsole_;
};

}  // namespace Engine
