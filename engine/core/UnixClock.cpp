/*
 * Supplies the time in seconds from one process-wide state that a mutex guards. A frozen value
 * wins over everything; otherwise the source, or the system clock without one, is read and the
 * offset added.
 */
#include "engine/core/UnixClock.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace Engine {

namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<std::int64_t> frozen;
    std::int64_t offset = 0;
    std::function<std::int64_t()> source;
};

ClockState& State() {
    static ClockState s;
    return s;
}

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The source is called with the mutex held, so it must not call back into UnixClock.
std::int64_t UnixClock::Now() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.frozen) return *s.frozen;
    return (s.source ? s.source() : SystemSeconds()) + s.offset;
}

void UnixClock::Set(std::int64_t seconds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.frozen = seconds;
}

// Moving a frozen clock changes only the frozen value, which Release discards; moving a running
// one changes the offset, which stays.
void UnixClock::Advance(std::int64_t seconds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.frozen) {
        *s.frozen += seconds;
    } else {
        s.offset += seconds;
    }
}

void UnixClock::Release() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.frozen.reset();
}

bool UnixClock::IsFrozen() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.frozen.has_value();
}

void UnixClock::SetOffset(std::int64_t seconds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.offset = seconds;
}

std::int64_t UnixClock::Offset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.offset;
}

void UnixClock::SetSource(std::function<std::int64_t()> source) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

}  // namespace Engine
