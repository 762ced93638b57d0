#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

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
// default and can be muted. Safe to call from any thread.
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
