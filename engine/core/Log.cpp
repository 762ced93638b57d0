/*
 * Routes each log message to standard error, to an open log file and to the registered sinks. One
 * process-wide state holds them, and Write serves all of them under its mutex, so lines come in
 * the same order everywhere. The console has filters of its own, while the file and the sinks get
 * every level. LogCapture is such a sink: it registers itself on construction, mutes the console
 * if asked, and undoes both when destroyed.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace Engine {

namespace {

// The mutex guards the sink list and both loggers; the atomic fields are changed without it. Sinks
// are raw pointers that the state does not own, so a sink must be removed before it dies.
struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    std::atomic<bool> consoleEnabled{true};
    // A count rather than a flag, so that captures can overlap: with two muting ones alive it is
    // 2, and the console speaks again only once both are gone.
    std::atomic<int> consoleMuteCount{0};
    std::atomic<LogLevel> consoleLevel{LogLevel::Warning};
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
};

LogState& State() {
    static LogState state;
    return state;
}

// Creates the logger on first use. Call it with the state's mutex held, since the pointer itself
// is not atomic. The level is trace so that the filtering stays with Write.
spdlog::logger& Console(LogState& s) {
    if (!s.console) {
        s.console = spdlog::stderr_color_mt("apiary");
        s.console->set_pattern("[%l] %v");
        s.console->set_level(spdlog::level::trace);
    }
    return *s.console;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    // Comparing with LogLevelName keeps both directions in step; case counts.
    for (const LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == LogLevelName(level))
            return level;
    }
    return std::nullopt;
}

// Sinks run with the mutex held, and it is not recursive: a sink must not log, or add or remove
// sinks, from its own Write.
void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.consoleEnabled && s.consoleMuteCount == 0 && level >= s.consoleLevel.load()) {
        // The message goes in as an argument, so braces in it are not read as a format.
        Console(s).log(ToSpd(level), "{}", message);
    }
    if (s.file)
        s.file->log(ToSpd(level), "{}", message);
    for (LogSink* sink : s.sinks) sink->Write(level, message);
}

void Log::AddSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Removes every occurrence, so one call undoes repeated adds.
    std::erase(s.sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}
void Log::SetConsoleLevel(LogLevel minimum) {
    State().consoleLevel = minimum;
}
LogLevel Log::ConsoleLevel() {
    return State().consoleLevel;
}

bool Log::OpenFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t maxFiles,
                   std::string& error) {
    // The new logger is complete before the lock is taken, so a failure leaves a file that is
    // already open in use.
    std::shared_ptr<spdlog::logger> logger;
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, maxFiles);
        logger = std::make_shared<spdlog::logger>("apiary-file", std::move(sink));
        logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        logger->set_level(spdlog::level::trace);
        // A warning may come just before the end; the rest is written as the buffer fills and on close.
        logger->flush_on(spdlog::level::warn);
    } catch (const spdlog::spdlog_ex& e) {
        error = e.what();
        return false;
    }
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file)
        s.file->flush();
    s.file = std::move(logger);
    return true;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file)
        s.file->flush();
    s.file.reset();
}

LogCapture::LogCapture(bool muteConsole) : mutedConsole_(muteConsole) {
    if (mutedConsole_)
        ++State().consoleMuteCount;
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    // Taking the mutex waits for a Write in progress, so once this returns no message can reach
    // the dying object.
    Log::RemoveSink(this);
    if (mutedConsole_)
        --State().consoleMuteCount;
}

void LogCapture::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    entries_.push_back(LogEntry{level, std::string(message)});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.level == level)
            out.push_back(e.message);
    }
    return out;
}

int LogCapture::Count(LogLevel level, std::string_view message) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message == message;
    }));
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

// Swapping under the lock puts each entry in exactly one batch, even while other threads keep
// writing.
std::vector<LogEntry> LogCapture::Drain() {
    std::lock_guard lock(mutex_);
    std::vector<LogEntry> out;
    out.swap(entries_);
    return out;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Engine
