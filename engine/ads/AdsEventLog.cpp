/*
 * Turns each event into one line of JSON and keeps it in memory or appends it to the file, which
 * is opened anew for every line.
 */
#include "engine/ads/AdsEventLog.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"

namespace Engine::Ads {

AdsEventLog::AdsEventLog(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

void AdsEventLog::Record(const std::string& event, const std::string& unitId, const Json& extra) {
    if (optedOut_)
        return;
    Json line = {{"time", UnixClock::Now()}, {"event", event}, {"unitId", unitId}};
    // An extra entry named like one of the three fixed keys replaces its value.
    for (const auto& [key, value] : extra.items()) line[key] = value;
    const std::string text = line.dump();
    // The lock keeps lines from different threads whole, but they may be stored in another order
    // than their times.
    std::lock_guard lock(mutex_);
    if (!file_) {
        lines_.push_back(text);
        return;
    }
    std::ofstream out(*file_, std::ios::app);
    out << text << '\n';
    if (!out && !toldFailure_) {
        // Once: the videos work all the same, only their record is lost.
        toldFailure_ = true;
        Log::Warning("The ad network cannot write its events to {0}", file_->string());
    }
}

std::vector<std::string> AdsEventLog::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

}  // namespace Engine::Ads
