#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdsProvider.h"

namespace Engine::Ads::Testing {

// Records what an ad reports and on which thread, and lets a test wait for it with a bound.
class AdNotifications {
public:
    struct Entry {
        std::string name;
        std::thread::id thread;
    };

    RewardedAdHandlers Handlers() {
        return RewardedAdHandlers{
            [this] { Add("loaded"); },
            [this] { Add("failed_to_load"); },
            [this] { Add("opening"); },
            [this](const std::string& message) { Add("failed_to_show: " + message); },
            [this] { Add("reward"); },
            [this] { Add("closed"); },
        };
    }

    void Add(std::string name) {
        {
            std::lock_guard lock(mutex_);
            entries_.push_back({std::move(name), std::this_thread::get_id()});
        }
        changed_.notify_all();
    }

    // False when fewer than `count` have come within the bound.
    bool WaitFor(std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return entries_.size() >= count; });
    }

    std::vector<Entry> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : entries()) out.push_back(e.name);
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
};

}  // namespace Engine::Ads::Testing
