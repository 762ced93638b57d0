#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace Engine::Ads {

// The local ad network's own record of what it did (requests, loads, shows, rewards), one JSON object a
// line, appended to a file beside the save; without a file the lines stay in memory. While the player has
// opted out of the ad network nothing is recorded, from that moment on. Written from any thread.
class AdsEventLog {
public:
    explicit AdsEventLog(std::optional<std::filesystem::path> file = std::nullopt);

    void Record(const std::string& event, const std::string& unitId, const Json& extra = Json::object());
    void SetOptedOut(bool optedOut) { optedOut_ = optedOut; }
    bool optedOut() const { return optedOut_; }

    const std::optional<std::filesystem::path>& file() const { return file_; }
    // The lines kept in memory (none when they go to a file).
    std::vector<std::string> Lines() const;

private:
    std::optional<std::filesystem::path> file_;
    std::atomic<bool> optedOut_ = false;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    bool toldFailure_ = false;
};

}  // namespace Engine::Ads
