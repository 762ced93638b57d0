#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace Modules::Framework::Advertisement {

// First in, first out, for one producer thread (the ad network's) and the main loop.
class KeyQueue {
public:
    void Push(std::string key) {
        std::lock_guard lock(mutex_);
        keys_.push_back(std::move(key));
    }
    std::optional<std::string> TryPop() {
        std::lock_guard lock(mutex_);
        if (keys_.empty())
            return std::nullopt;
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        return key;
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return keys_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::string> keys_;
};

}  // namespace Modules::Framework::Advertisement
