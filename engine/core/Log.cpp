#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace Engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    std::atomic<bool> consoleEnabled{true};
    std::atomic<int> consoleMuteCount{0};
    std::atomic<LogLevel> consoleLevel{LogLevel::Info};
    std::shared_ptr<spdlog::logger> console;
};

LogState& State() {
    static LogState state;
    return state;
}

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
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.consoleEnabled && s.consoleMuteCount == 0 && level >= s.consoleLevel.load()) {
        Console(s).log(ToSpd(level), "{}", message);
    }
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
    std::erase(s.sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = minimum; }

LogCapture::LogCapture(bool muteConsole) : mutedConsole_(muteConsole) {
    if (mutedConsole_) ++State().consoleMuteCount;
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(this);
    if (mutedConsole_) --State().consoleMuteCount;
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
        if (e.level == level) out.push_back(e.message);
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
